#pragma once
// The mixing library, loaded the first time a sound device is opened rather than with the
// game: a run without a device (headless, tests) never pays for it or its many codecs.
#include <SDL_mixer.h>

namespace engine {

struct MixerLibrary {
  int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunksize);
  int (*QuerySpec)(int* frequency, Uint16* format, int* channels);
  void (*CloseAudio)();
  int (*AllocateChannels)(int numchans);
  int (*ReserveChannels)(int num);
  Mix_Chunk* (*QuickLoad_RAW)(Uint8* mem, Uint32 len);
  void (*FreeChunk)(Mix_Chunk* chunk);
  int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks);
  int (*HaltChannel)(int channel);
  int (*Playing)(int channel);
  int (*Volume)(int channel, int volume);
};

// Null (after one log line, the first time) when the library or one of its functions is missing.
const MixerLibrary* Mixer();

}  // namespace engine
