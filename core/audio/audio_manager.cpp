/*
 * Runs music and effects through one live instance that Awake claims and OnDestroy releases. Every
 * scene load leads to PlayBGM, which picks a clip from the scene's UI root. An effect passes from
 * TriggerSFX through the sound table to a borrowed source, and a coroutine hands that source back
 * once the clip's length has passed. Init has to run before effects can sound, because until it
 * fills the table each lookup misses and TriggerSFX returns quietly. The two permission flags gate
 * music and effects separately.
 */
#include "core/audio/audio_manager.h"

#include "core/pool/object_pool.h"
#include "core/ui/ui_manager.h"
#include "engine/base/log.h"
#include "engine/base/random.h"

using engine::AudioSource;
using engine::GameObject;
using engine::Ref;

std::map<std::type_index, AudioManager::RootMusicRule>& AudioManager::RootMusic() {
  // A function-local static exists from its first use, so start-up code in other source files can
  // register rules whatever the initialisation order.
  static std::map<std::type_index, RootMusicRule> rules;
  return rules;
}

BackgroundMusic AudioManager::MusicFor(const UiController* root) {
  if (!root) return BackgroundMusic::Unchanged;
  // The match is a dynamic_cast, so a root also satisfies a rule registered for its base class.
  // Rules are tried in type_index order, not in order of registration; if two match, the first in
  // that order wins.
  for (const auto& [type, rule] : RootMusic()) {
    if (rule.matches(*root)) return rule.music;
  }
  return BackgroundMusic::Unchanged;
}

// ---- lifecycle ----------------------------------------------------------------------------

void AudioManager::Awake() {
  if (Instance && !Instance.Is(this)) {
    engine::Destroy(gameObject());
    return;
  }
  hearAudibleSFX = true;
  hearAudibleBGM = true;
  Instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

void AudioManager::OnEnable() {
  if (!Instance.Is(this)) return;  // a later copy on its way out
  sceneLoadedSub_ = engine::World::Current().sceneManager().sceneLoaded.Add(
      [this](engine::Scene&, engine::LoadSceneMode) { OnSceneLoaded(); }, lifeFlag());
}

void AudioManager::OnDisable() {
  // Zero means not subscribed, which is the case for a copy that OnEnable turned away.
  if (sceneLoadedSub_ == 0) return;
  engine::World::Current().sceneManager().sceneLoaded.Remove(sceneLoadedSub_);
  sceneLoadedSub_ = 0;
}

void AudioManager::OnDestroy() {
  // Only the live service clears the reference; a discarded copy must leave it alone.
  if (Instance.Is(this)) Instance.reset();
}

void AudioManager::OnSceneLoaded() {
  PlayBGM();
}

// ---- effects ------------------------------------------------------------------------------

void AudioManager::Init() {
  sfxSource = TakeSFXSource();
  // emplace skips keys already present, so calling Init again does not refresh existing rows.
  for (const SoundAudioClipPair& row : soundAudioClipPairs) SoundToClip.emplace(row.sound, row);
  initialised_ = true;
}

AudioManager* AudioManager::CallPlaySFX(Sound sound) {
  AudioManager* live = GetInstance();
  if (live) live->TriggerSFX(sound);
  return live;
}

AudioManager* AudioManager::PlaySFX(Sound sound) {
  TriggerSFX(sound);
  return this;
}

AudioSource* AudioManager::TakeSFXSource() {
  if (!sfxSourceTemplate.valid()) {
    engine::Log::Warning("AudioManager has no effect source template; effects stay silent");
    return nullptr;
  }
  GameObject* go = nullptr;
  if (ObjectPool* pool = ObjectPool::instance()) {
    go = pool->GetObject(sfxSourceTemplate, true, engine::Vector3::zero(),
                         engine::Quaternion::identity(), transform());
  } else {
    // A scene without a pool: a source of our own, destroyed after its clip.
    go = engine::Instantiate(sfxSourceTemplate, transform());
  }
  if (!go) return nullptr;
  auto* source = go->GetComponent<AudioSource>();
  if (!source) {
    engine::Log::Warning("The effect source template '" + sfxSourceTemplate.name() +
                         "' has no AudioSource");
  }
  return source;
}

void AudioManager::TriggerSFX(Sound sound) {
  // Permission and table are checked before a source is taken, so a muted or unknown sound costs
  // no pooled object.
  if (!hearAudibleSFX) return;
  auto row = SoundToClip.find(sound);
  if (row == SoundToClip.end()) return;
  AudioSource* source = TakeSFXSource();
  if (!source) return;
  // Only the latest source is remembered. SetSFXPermission and SetSound act on this one, while
  // earlier effects still playing run on untouched.
  sfxSource = source;
  if (!row->second.audioClip || !source->isActiveAndEnabled()) {
    // Nothing can sound: the source goes straight back.
    StartCoroutine(HideSFXSourceAfterPlayback(nullptr, source));
    return;
  }
  // Set on every play, because SetSFXPermission may have left a reused source at volume 0.
  source->SetVolume(row->second.volumeRange);
  source->PlayOneShot(row->second.audioClip);
  StartCoroutine(HideSFXSourceAfterPlayback(row->second.audioClip, source));
}

engine::Routine AudioManager::HideSFXSourceAfterPlayback(engine::AudioClipPtr clip,
                                                         Ref<AudioSource> sourceSFX) {
  // A clip of 1.5 seconds holds its source that long; a null clip waits 0 seconds. The source is
  // held as a Ref so that its destruction during the wait can be noticed below.
  co_await engine::WaitForSeconds(clip ? clip->length() : 0.0f);
  if (!sourceSFX) co_return;  // went with its scene's pool, or was destroyed by other code
  GameObject* go = sourceSFX->gameObject();
  // The pool is looked up after the wait, since the scene may have changed meanwhile.
  if (ObjectPool* pool = ObjectPool::instance()) {
    pool->ReturnToPool(go);
  } else {
    engine::Destroy(go);
  }
}

void AudioManager::SetSFXPermission(bool canPlaySFX) {
  SetSFXPermissionValue(canPlaySFX);
  if (!canPlaySFX && sfxSource) {
    sfxSource->Stop();
    sfxSource->SetVolume(0);
  }
}

AudioManager* AudioManager::SetSound(float volumeMin, float volumeMax) {
  if (sfxSource) sfxSource->SetVolume(GetSFXVolume(volumeMin, volumeMax));
  return this;
}

float AudioManager::GetSFXVolume(float _value1, float _value2) const {
  return engine::Random::Range(_value1, _value2);
}

// ---- music --------------------------------------------------------------------------------

void AudioManager::SetBGMPermissionValue(bool canPlayBGM) {
  // Stored before PlayBGM is called, because that returns at once while the flag is false.
  hearAudibleBGM = canPlayBGM;
  if (canPlayBGM) {
    PlayBGM();
  } else if (bgmSource) {
    bgmSource->Stop();
    bgmSource->SetVolume(0);
  }
}

void AudioManager::PlayBGM() {
  if (!hearAudibleBGM) return;
  if (!bgmSource) {
    if (!warnedNoMusicSource_) engine::Log::Warning("AudioManager has no music source");
    // Limits the warning to one per service, although PlayBGM runs on every scene load.
    warnedNoMusicSource_ = true;
    return;
  }
  // A scene without a registry (the loading scene) has no root: the clip stays.
  UiManager* registry = UiManager::GetInstance();
  // A missing registry becomes a null root, for which MusicFor answers Unchanged.
  switch (MusicFor(registry ? registry->GetUiController() : nullptr)) {
    case BackgroundMusic::Menu:
      bgmSource->clip = BGM;
      break;
    case BackgroundMusic::Battle:
      bgmSource->clip = WarBGM;
      break;
    case BackgroundMusic::Unchanged:
      break;
  }
  // Restores the volume that switching music off set to 0. This and Play also run for Unchanged,
  // so the kept clip is started again.
  bgmSource->SetVolume(bgmVolume);
  bgmSource->loop = true;
  bgmSource->Play();
}
