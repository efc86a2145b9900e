#pragma once
// What the game can ask of a sound device: one looping music channel and any number of
// voices (one-shots and looping sources). Volumes are in [0, 1]; values outside are clamped.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace engine {

// Volumes are clamped to [0, 1]; a NaN volume is silence.
inline float ClampVolume(float volume) {
  return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

// Names one started voice. 0 never names a voice; a finished or stopped voice's id stays
// dead (it is never reused for another voice).
using VoiceId = uint64_t;
inline constexpr VoiceId kNoVoice = 0;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Music: starts the clip from its beginning (also when it is already playing).
  virtual void PlayMusic(AudioClipPtr clip, bool loop) = 0;
  virtual void StopMusic() = 0;
  virtual bool isMusicPlaying() const = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual float musicVolume() const = 0;
  // A muted channel keeps its place in the clip and plays on silently.
  virtual void SetMusicMuted(bool muted) = 0;
  virtual bool musicMuted() const = 0;

  // Voices. A null clip starts nothing and returns kNoVoice.
  virtual VoiceId PlayVoice(AudioClipPtr clip, float volume, bool loop) = 0;
  VoiceId PlayOneShot(AudioClipPtr clip, float volume) {
    return PlayVoice(std::move(clip), volume, false);
  }
  // Calls on a dead or unknown voice do nothing.
  virtual void StopVoice(VoiceId voice) = 0;
  virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
  virtual bool isVoicePlaying(VoiceId voice) const = 0;

  // Called once a frame with the real (unscaled) delta; sound runs on the real clock.
  virtual void Update(float realDeltaSeconds) {}
};

}  // namespace engine
