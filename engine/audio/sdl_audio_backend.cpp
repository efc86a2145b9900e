/*
 * Plays clips on SDL2_mixer channels: music on channel 0, voices on 1 to 32. Open starts SDL audio
 * and creates the backend with the rate and channel count the mixer reports. PlayMusic and
 * PlayVoice get a converted, cached chunk from ChunkFor and start it on a channel. Later calls on
 * a voice go through ChannelOf, which rejects an id whose channel has passed to another voice.
 */
#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "engine/audio/mixer_library.h"
#include "engine/base/log.h"

namespace engine {
namespace {
constexpr int kMusicChannel = 0;
constexpr int kVoiceChannels = 32;
// A voice id carries its channel in the low byte and a serial above it, so an id whose
// channel has since been given to another voice reads as dead.
constexpr int kChannelBits = 8;

// Allows one open device at a time. Open sets it and the destructor clears it, except when the
// device is left to the program's end; Open then keeps refusing.
bool& DeviceOpen() {
  static bool open = false;
  return open;
}

int MixVolume(float volume) {
  // The mixer's volume scale runs from 0 to 128, so 0.5 becomes 64.
  return static_cast<int>(std::lround(ClampVolume(volume) * 128.0f));
}

// Linear resampling to the device rate and channel count, then int16.
std::vector<int16_t> Convert(const AudioClip& clip, int rate, int channels) {
  const size_t inFrames = clip.frames();
  if (inFrames == 0) return {};
  // Input frames per output frame. A 24000 Hz clip on a 48000 Hz device gives 0.5, so 100 frames
  // become 200, and output frame 3 reads position 1.5, halfway between input frames 1 and 2.
  const double ratio = static_cast<double>(clip.frequency()) / rate;
  const size_t outFrames =
      std::max<size_t>(1, static_cast<size_t>(std::llround(static_cast<double>(inFrames) / ratio)));
  const auto& in = clip.samples();
  const int inChannels = clip.channels();
  std::vector<int16_t> out(outFrames * static_cast<size_t>(channels));
  for (size_t f = 0; f < outFrames; ++f) {
    const double at = static_cast<double>(f) * ratio;
    const size_t i0 = std::min(static_cast<size_t>(at), inFrames - 1);
    // Past the last input frame both indices meet, so the tail holds the final sample instead of
    // reading beyond the buffer.
    const size_t i1 = std::min(i0 + 1, inFrames - 1);
    const float t = static_cast<float>(at - static_cast<double>(i0));
    for (int c = 0; c < channels; ++c) {
      // A mono clip feeds every device channel; a stereo clip on a mono device contributes only
      // its first channel.
      const size_t src = static_cast<size_t>(c % inChannels);
      const float a = in[i0 * inChannels + src];
      const float b = in[i1 * inChannels + src];
      const float v = std::clamp(a + (b - a) * t, -1.0f, 1.0f);
      out[f * channels + c] = static_cast<int16_t>(std::lround(v * 32767.0f));
    }
  }
  return out;
}
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
  if (DeviceOpen()) {
    Log::Error("audio: the sound device is already open");
    return nullptr;
  }
  if (!Mixer()) return nullptr;  // logged
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Error(std::string("audio: cannot start SDL audio: ") + SDL_GetError());
    return nullptr;
  }
  if (Mixer()->OpenAudio(48000, AUDIO_S16SYS, 2, 1024) != 0 &&
      Mixer()->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Error(std::string("audio: cannot open the sound device: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0;
  int channels = 0;
  Uint16 format = 0;
  Mixer()->QuerySpec(&frequency, &format, &channels);
  DeviceOpen() = true;
  // make_unique cannot reach the private constructor.
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(frequency, channels));
}

SdlAudioBackend::SdlAudioBackend(int frequency, int channels)
    : frequency_(frequency), channels_(channels) {
  Mixer()->AllocateChannels(kVoiceChannels + 1);
  Mixer()->ReserveChannels(1);  // channel 0 is never handed out to a voice
  // Indexed by channel number, so slot 0 exists but never holds a voice.
  channelVoice_.assign(kVoiceChannels + 1, kNoVoice);
  channelLoops_.assign(kVoiceChannels + 1, false);
}

SdlAudioBackend::~SdlAudioBackend() {
  // -1 halts every channel. This comes before the chunks and their pcm buffers are released, since
  // a playing channel reads from them.
  Mixer()->HaltChannel(-1);
  for (auto& [key, converted] : converted_) Mixer()->FreeChunk(converted.chunk);
  converted_.clear();
  if (leaveDevice_) return;  // the program ends: nothing is played, nothing to drain
  Mixer()->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  DeviceOpen() = false;
}

bool SdlAudioBackend::playsNowhere() const {
  const char* driver = SDL_GetCurrentAudioDriver();
  return driver && SDL_strcmp(driver, "dummy") == 0;
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClipPtr& clip) {
  auto it = converted_.find(clip.get());
  if (it != converted_.end()) return it->second.chunk;
  Converted c;
  c.clip = clip;
  c.pcm = Convert(*clip, frequency_, channels_);
  // An empty clip has nothing to play and is not cached, so callers get null each time.
  if (c.pcm.empty()) return nullptr;
  // The chunk points into pcm; the vector's buffer does not move when the entry is moved.
  c.chunk = Mixer()->QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()),
                                   static_cast<Uint32>(c.pcm.size() * sizeof(int16_t)));
  if (!c.chunk) {
    Log::Error("audio: cannot prepare clip '" + clip->name() + "': " + SDL_GetError());
    return nullptr;
  }
  Mix_Chunk* chunk = c.chunk;
  converted_.emplace(clip.get(), std::move(c));
  return chunk;
}

void SdlAudioBackend::PlayMusic(AudioClipPtr clip, bool loop) {
  // The old music stops before the new clip is checked, so a null or unplayable clip leaves
  // silence.
  Mixer()->HaltChannel(kMusicChannel);
  musicActive_ = false;
  if (!clip) return;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  // Set before the start, so that muted music does not sound for a moment at the wrong level.
  ApplyMusicVolume();
  // Loops of -1 repeat without end and 0 plays once; the last -1 sets no time limit.
  musicActive_ =
      Mixer()->PlayChannelTimed(kMusicChannel, chunk, loop ? -1 : 0, -1) == kMusicChannel;
}

void SdlAudioBackend::StopMusic() {
  Mixer()->HaltChannel(kMusicChannel);
  musicActive_ = false;
}

bool SdlAudioBackend::isMusicPlaying() const {
  return musicActive_ && Mixer()->Playing(kMusicChannel) != 0;
}

void SdlAudioBackend::SetMusicVolume(float volume) {
  musicVolume_ = ClampVolume(volume);
  ApplyMusicVolume();
}

void SdlAudioBackend::SetMusicMuted(bool muted) {
  musicMuted_ = muted;
  ApplyMusicVolume();
}

void SdlAudioBackend::ApplyMusicVolume() {
  // Muting only turns the channel down: the music keeps its position, and musicVolume_ is kept for
  // unmuting.
  Mixer()->Volume(kMusicChannel, musicMuted_ ? 0 : MixVolume(musicVolume_));
}

VoiceId SdlAudioBackend::PlayVoice(AudioClipPtr clip, float volume, bool loop) {
  if (!clip) return kNoVoice;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return kNoVoice;
  // Chosen only once the chunk exists, so a clip that cannot be prepared does not cut off another
  // voice.
  const int channel = FreeOrOldestChannel();
  Mixer()->HaltChannel(channel);
  Mixer()->Volume(channel, MixVolume(volume));
  if (Mixer()->PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1) != channel) {
    Log::Warning("audio: cannot play clip '" + clip->name() + "': " + SDL_GetError());
    return kNoVoice;
  }
  // Serial 5 on channel 3 gives 5 * 256 + 3 = 1283. Serials start at 1, so ids rise with each
  // start whatever the channel.
  const VoiceId id = (nextSerial_++ << kChannelBits) | static_cast<VoiceId>(channel);
  channelVoice_[static_cast<size_t>(channel)] = id;
  channelLoops_[static_cast<size_t>(channel)] = loop;
  return id;
}

int SdlAudioBackend::FreeOrOldestChannel() const {
  // Ids grow with every start, so the smallest id on a channel is the oldest voice. A looping
  // voice (a source's music or engine hum) gives way only when every voice loops.
  int oldest = -1;
  int oldestLooping = -1;
  for (int channel = kMusicChannel + 1; channel <= kVoiceChannels; ++channel) {
    // The mixer is asked because a voice that ends by itself leaves its id in channelVoice_.
    if (Mixer()->Playing(channel) == 0) return channel;
    const auto c = static_cast<size_t>(channel);
    // The reference picks which of the two candidates this channel competes for, so one comparison
    // serves both.
    int& best = channelLoops_[c] ? oldestLooping : oldest;
    if (best < 0 || channelVoice_[c] < channelVoice_[static_cast<size_t>(best)]) best = channel;
  }
  return oldest >= 0 ? oldest : oldestLooping;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
  if (voice == kNoVoice) return -1;
  const auto channel = static_cast<size_t>(voice & ((1u << kChannelBits) - 1));
  // The low byte can reach 255 but there are only 33 slots, hence the range check. Id 1283 points
  // to slot 3 and counts only while that slot still holds 1283.
  if (channel >= channelVoice_.size() || channelVoice_[channel] != voice) return -1;
  return static_cast<int>(channel);
}

void SdlAudioBackend::StopVoice(VoiceId voice) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mixer()->HaltChannel(channel);
  // Cleared so that the stopped id no longer resolves to this channel.
  channelVoice_[static_cast<size_t>(channel)] = kNoVoice;
}

void SdlAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) Mixer()->Volume(channel, MixVolume(volume));
}

bool SdlAudioBackend::isVoicePlaying(VoiceId voice) const {
  const int channel = ChannelOf(voice);
  // A voice that has finished still matches its slot until the channel is reused, so the mixer has
  // the last word.
  return channel >= 0 && Mixer()->Playing(channel) != 0;
}

}  // namespace engine
