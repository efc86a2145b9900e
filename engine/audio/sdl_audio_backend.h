#pragma once
// The real sound device through SDL2_mixer. Music has a channel of its own; voices share
// the others, and when all are busy a new voice takes the place of the oldest one that does
// not loop.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend final : public AudioBackend {
 public:
  // Opens the default device at 48000 Hz stereo (44100 Hz if that is refused). Returns
  // nullptr, after one log line, when no device can be opened or one is already open.
  static std::unique_ptr<SdlAudioBackend> Open();
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  void PlayMusic(AudioClipPtr clip, bool loop) override;
  void StopMusic() override;
  bool isMusicPlaying() const override;
  void SetMusicVolume(float volume) override;
  float musicVolume() const override { return musicVolume_; }
  void SetMusicMuted(bool muted) override;
  bool musicMuted() const override { return musicMuted_; }

  VoiceId PlayVoice(AudioClipPtr clip, float volume, bool loop) override;
  void StopVoice(VoiceId voice) override;
  void SetVoiceVolume(VoiceId voice, float volume) override;
  bool isVoicePlaying(VoiceId voice) const override;

  // True on SDL's dummy driver: the sound goes nowhere.
  bool playsNowhere() const;
  // The destructor stops every sound but leaves the device open for the program's end.
  void LeaveDeviceToExit() { leaveDevice_ = true; }

  int deviceFrequency() const { return frequency_; }
  int deviceChannels() const { return channels_; }

 private:
  // A clip converted once to the device's format; it keeps its clip alive so the cache key
  // (the clip's address) cannot be reused while the chunk exists.
  struct Converted {
    AudioClipPtr clip;
    std::vector<int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
  };

  SdlAudioBackend(int frequency, int channels);
  Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
  int FreeOrOldestChannel() const;
  int ChannelOf(VoiceId voice) const;
  void ApplyMusicVolume();

  int frequency_;
  int channels_;
  float musicVolume_ = 1.0f;
  bool musicMuted_ = false;
  bool musicActive_ = false;
  bool leaveDevice_ = false;
  uint64_t nextSerial_ = 1;
  std::vector<VoiceId> channelVoice_;
  std::vector<bool> channelLoops_;
  std::unordered_map<const AudioClip*, Converted> converted_;
};

}  // namespace engine
