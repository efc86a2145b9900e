#pragma once
// A sound source on an object: one clip played (and optionally looped) with Play, plus any
// number of overlapping one-shots. It sounds through the device AudioSystem chose, and falls
// silent when its object is deactivated or destroyed.
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  // What Play plays; a change takes effect at the next Play.
  AudioClipPtr clip;
  // Whether Play loops the clip; a change takes effect at the next Play.
  bool loop = false;

  float volume() const { return volume_; }
  // Clamped to [0, 1]; applies at once to everything this source is playing (one-shots at
  // their own share of it).
  void SetVolume(float volume);

  // Starts the clip from the beginning, replacing what Play started before. One-shots go on.
  void Play();
  // Stops the clip and every one-shot of this source.
  void Stop();
  // Plays a clip once at volume() times volumeScale, over whatever else this source plays.
  void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);
  // Whether the clip started by Play is sounding (one-shots do not count).
  bool isPlaying() const;

  void Awake() override;
  void OnDisable() override;

 private:
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  bool CanPlay(const char* what) const;
  void ForgetFinishedOneShots();

  float volume_ = 1.0f;
  VoiceId voice_ = kNoVoice;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
