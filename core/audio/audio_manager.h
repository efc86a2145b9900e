#pragma once
// The game's one sound service: looping music chosen by the type of the scene's UI root, and
// one-shot effects, each on a source taken from the object pool and handed back once its clip
// has played. Kept across scene loads; a later copy destroys its object.
#include <functional>
#include <map>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/types/game_types.h"
#include "core/ui/ui_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/event/event.h"
#include "engine/scene/prefab.h"
#include "engine/scene/world.h"

// Which music a scene's UI root asks for.
enum class BackgroundMusic { Unchanged, Menu, Battle };

class AudioManager : public engine::Component {
 public:
  struct SoundAudioClipPair {
    Sound sound = Sound::ButtonClick;
    engine::AudioClipPtr audioClip;
    float volumeRange = 0.7f;  // the volume the clip plays at
  };

  // ---- authored ----
  engine::Ref<engine::AudioSource> bgmSource;
  // An object with an AudioSource: the one-shot effect source.
  engine::Prefab sfxSourceTemplate;
  engine::AudioClipPtr BGM;     // the menu's music
  engine::AudioClipPtr WarBGM;  // the battle's music
  float bgmVolume = 0.7f;
  void SetSoundAudioClipPairs(std::vector<SoundAudioClipPair> rows) {
    soundAudioClipPairs = std::move(rows);
  }

  // The music a kind of UI root plays (registered at start-up by the layers that define the
  // roots). Roots of no registered kind, and scenes without a root, keep the current clip.
  template <class TRoot>
  static void RegisterRootMusic(BackgroundMusic music) {
    static_assert(std::is_base_of_v<UiController, TRoot>);
    RootMusic()[std::type_index(typeid(TRoot))] = {
        [](const UiController& root) { return dynamic_cast<const TRoot*>(&root) != nullptr; },
        music};
  }
  static BackgroundMusic MusicFor(const UiController* root);

  static AudioManager* GetInstance() { return Instance.get(); }

  // Play an effect on the live service / on this one. Both return the service for chaining
  // (CallPlaySFX gives null when there is none).
  static AudioManager* CallPlaySFX(Sound sound);
  AudioManager* PlaySFX(Sound sound);

  // Effects: store; switching off also silences the effect started last.
  void SetSFXPermission(bool canPlaySFX);
  void SetSFXPermissionValue(bool canPlaySFX) { hearAudibleSFX = canPlaySFX; }
  // Music: store, then restart it (on) or stop it at volume 0 (off).
  void SetBGMPermission(bool canPlayBGM) { SetBGMPermissionValue(canPlayBGM); }
  void SetBGMPermissionValue(bool canPlayBGM);
  bool sfxAllowed() const { return hearAudibleSFX; }
  bool bgmAllowed() const { return hearAudibleBGM; }

  // Chooses the music by the scene's UI root and plays it from the start, looping.
  void PlayBGM();

  // Takes the first effect source and builds the sound table (the first row of a sound wins).
  void Init();
  bool initialised() const { return initialised_; }

  // A random volume in the range for the current effect source.
  AudioManager* SetSound(float volumeMin, float volumeMax);
  float GetSFXVolume(float _value1, float _value2) const;
  float GetBGMVolume() const { return bgmVolume; }

  // The source that played the latest effect (null once it went back to a pool that is gone).
  engine::AudioSource* currentSfxSource() const { return sfxSource.get(); }
  bool HasSound(Sound sound) const { return SoundToClip.count(sound) != 0; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct RootMusicRule {
    std::function<bool(const UiController&)> matches;
    BackgroundMusic music;
  };
  static std::map<std::type_index, RootMusicRule>& RootMusic();

  void TriggerSFX(Sound sound);
  engine::AudioSource* TakeSFXSource();
  engine::Routine HideSFXSourceAfterPlayback(engine::AudioClipPtr clip,
                                             engine::Ref<engine::AudioSource> sourceSFX);
  void OnSceneLoaded();

  static inline engine::Ref<AudioManager> Instance;

  std::vector<SoundAudioClipPair> soundAudioClipPairs;
  std::map<Sound, SoundAudioClipPair> SoundToClip;
  engine::Ref<engine::AudioSource> sfxSource;
  bool hearAudibleSFX = true;
  bool hearAudibleBGM = true;
  bool initialised_ = false;
  bool warnedNoMusicSource_ = false;
  engine::SubscriptionId sceneLoadedSub_ = 0;
};
