/*
 * Simulates playback by moving positions forward in Update, so voices and music end after their
 * clip's length without any device. PlayVoice also records each start in a log that outlives the
 * voice itself.
 */
#include "engine/audio/null_audio_backend.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {
namespace {
// Moves a play position on by delta; returns false once a non-looping clip has ended.
bool Advance(float& position, float length, bool loop, float delta) {
  position += delta;
  // For a looping clip of 2 s, position 1.9 plus a delta of 0.3 gives 2.2, which wraps to 0.2;
  // fmod also copes with a delta spanning several loops. The length test below keeps fmod from
  // dividing by zero.
  if (position < length) return true;
  if (!loop || length <= 0.0f) return false;
  position = std::fmod(position, length);
  return true;
}
}  // namespace

void NullAudioBackend::PlayMusic(AudioClipPtr clip, bool loop) {
  musicClip_ = std::move(clip);
  musicLoop_ = loop;
  musicPosition_ = 0.0f;
  musicPlaying_ = musicClip_ != nullptr && musicClip_->length() > 0.0f;
  // Counts each request, even one with a null or empty clip.
  ++musicStarts_;
}

void NullAudioBackend::StopMusic() {
  musicPlaying_ = false;
  musicPosition_ = 0.0f;
}

void NullAudioBackend::SetMusicVolume(float volume) {
  musicVolume_ = ClampVolume(volume);
}

VoiceId NullAudioBackend::PlayVoice(AudioClipPtr clip, float volume, bool loop) {
  if (!clip) return kNoVoice;
  VoiceId id = nextVoice_++;
  // Copies the clip, because the live voice below takes it by move.
  started_.push_back({id, clip, ClampVolume(volume), loop});
  // A clip without frames ends as soon as it starts, as on a real device.
  if (clip->length() > 0.0f) voices_[id] = {std::move(clip), ClampVolume(volume), loop, 0.0f};
  return id;
}

void NullAudioBackend::StopVoice(VoiceId voice) {
  voices_.erase(voice);
}

void NullAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) it->second.volume = ClampVolume(volume);
}

float NullAudioBackend::voiceVolume(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? -1.0f : it->second.volume;
}

void NullAudioBackend::Update(float realDeltaSeconds) {
  // Written as a negation so that a NaN delta is rejected along with zero and negative ones.
  if (!(realDeltaSeconds > 0.0f)) return;
  if (musicPlaying_ &&
      !Advance(musicPosition_, musicClip_->length(), musicLoop_, realDeltaSeconds)) {
    StopMusic();
  }
  for (auto it = voices_.begin(); it != voices_.end();) {
    LiveVoice& v = it->second;
    const bool playing = Advance(v.position, v.clip->length(), v.loop, realDeltaSeconds);
    // Erasing invalidates the current iterator, so the loop goes on from the one erase returns.
    it = playing ? std::next(it) : voices_.erase(it);
  }
}

}  // namespace engine
