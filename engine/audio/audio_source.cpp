/*
 * Turns calls on a scene object into voices on the current AudioSystem backend. Play owns a single
 * replaceable voice, while one-shots are kept in a list with their own volume share, so that later
 * volume changes and Stop can reach them. Finished one-shots are dropped from that list lazily,
 * when the volume changes or another one starts.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace engine {
namespace {
// Moves the sound device's clock on at the start of every frame, so the silent device of a
// headless world finishes its voices as a real one would.
class AudioFrameSystem final : public WorldSystem {
 public:
  void OnFrameStart() override { AudioSystem::Update(Time::unscaledDeltaTime()); }
};
}  // namespace

void AudioSource::Awake() {
  // The result is not needed: asking for the system is what gives this world its per-frame audio
  // update.
  World::Current().GetSystem<AudioFrameSystem>();
}

void AudioSource::SetVolume(float volume) {
  volume_ = ClampVolume(volume);
  AudioBackend& audio = AudioSystem::Get();
  // Needs no check, since the backend ignores kNoVoice and finished voices.
  audio.SetVoiceVolume(voice_, volume_);
  ForgetFinishedOneShots();
  // With a source volume of 0.5, a one-shot started at scale 0.4 now plays at 0.2.
  for (const OneShot& shot : oneShots_) audio.SetVoiceVolume(shot.voice, volume_ * shot.scale);
}

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning(std::string("audio source on '") + gameObject()->name() + "': " + what +
               " while inactive or disabled does nothing");
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  AudioBackend& audio = AudioSystem::Get();
  // Comes before the id is overwritten, or a looping voice would play on with nothing left to stop
  // it by. With a null clip, Play therefore just silences the old voice.
  audio.StopVoice(voice_);
  voice_ = clip ? audio.PlayVoice(clip, volume_, loop) : kNoVoice;
}

void AudioSource::Stop() {
  AudioBackend& audio = AudioSystem::Get();
  audio.StopVoice(voice_);
  voice_ = kNoVoice;
  for (const OneShot& shot : oneShots_) audio.StopVoice(shot.voice);
  oneShots_.clear();
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (!oneShot) {
    Log::Warning("audio source on '" + gameObject()->name() + "': PlayOneShot without a clip");
    return;
  }
  const float scale = ClampVolume(volumeScale);
  ForgetFinishedOneShots();
  const VoiceId voice = AudioSystem::Get().PlayOneShot(std::move(oneShot), volume_ * scale);
  if (voice != kNoVoice) oneShots_.push_back({voice, scale});
}

bool AudioSource::isPlaying() const {
  return AudioSystem::Get().isVoicePlaying(voice_);
}

// Also runs before the source is destroyed.
void AudioSource::OnDisable() {
  // Stop has no CanPlay check, so it still works while the source is being disabled.
  Stop();
}

void AudioSource::ForgetFinishedOneShots() {
  const AudioBackend& audio = AudioSystem::Get();
  std::erase_if(oneShots_, [&](const OneShot& s) { return !audio.isVoicePlaying(s.voice); });
}

}  // namespace engine
