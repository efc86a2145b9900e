#pragma once
// A device that makes no sound. It keeps the state a real device would have (what plays,
// looped or not, at what volume, until when) so that headless runs and tests can watch it.
// Voices and non-looping music advance only through Update.
#include <map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
 public:
  struct VoiceStart {
    VoiceId id;
    AudioClipPtr clip;
    float volume;
    bool loop;
  };

  void PlayMusic(AudioClipPtr clip, bool loop) override;
  void StopMusic() override;
  bool isMusicPlaying() const override { return musicPlaying_; }
  void SetMusicVolume(float volume) override;
  float musicVolume() const override { return musicVolume_; }
  void SetMusicMuted(bool muted) override { musicMuted_ = muted; }
  bool musicMuted() const override { return musicMuted_; }

  VoiceId PlayVoice(AudioClipPtr clip, float volume, bool loop) override;
  void StopVoice(VoiceId voice) override;
  void SetVoiceVolume(VoiceId voice, float volume) override;
  bool isVoicePlaying(VoiceId voice) const override { return voices_.contains(voice); }

  void Update(float realDeltaSeconds) override;

  // What the last PlayMusic asked for (kept after StopMusic), and how often music was started.
  const AudioClipPtr& musicClip() const { return musicClip_; }
  bool musicLooping() const { return musicLoop_; }
  int musicStarts() const { return musicStarts_; }
  // Seconds into the music clip (wraps for a looping clip).
  float musicPosition() const { return musicPosition_; }

  // Every voice started, in order (one-shots are those with loop false).
  const std::vector<VoiceStart>& voicesStarted() const { return started_; }
  // The volume a live voice plays at; -1 for a dead voice.
  float voiceVolume(VoiceId voice) const;
  size_t liveVoiceCount() const { return voices_.size(); }

 private:
  struct LiveVoice {
    AudioClipPtr clip;
    float volume;
    bool loop;
    float position;
  };

  AudioClipPtr musicClip_;
  bool musicLoop_ = false;
  bool musicPlaying_ = false;
  bool musicMuted_ = false;
  float musicVolume_ = 1.0f;
  float musicPosition_ = 0.0f;
  int musicStarts_ = 0;

  VoiceId nextVoice_ = 1;
  std::map<VoiceId, LiveVoice> voices_;
  std::vector<VoiceStart> started_;
};

}  // namespace engine
