#pragma once
// The game's one sound service: looping music chosen by the scene's UI root, and one-shot
// effects on pooled sources. Kept across scene loads; a later copy destroys its object.
#include "core/types/game_types.h"
#include "engine/scene/world.h"

class AudioManager : public engine::Component {
 public:
  static AudioManager* GetInstance();

  void Awake() override;
  void OnDestroy() override;

  void SetSFXPermissionValue(bool canPlaySFX) { hearAudibleSFX = canPlaySFX; }
  void SetBGMPermissionValue(bool canPlayBGM) { hearAudibleBGM = canPlayBGM; }
  bool sfxAllowed() const { return hearAudibleSFX; }
  bool bgmAllowed() const { return hearAudibleBGM; }
  // Takes the first effect source and builds the sound table.
  void Init();
  bool initialised() const { return initialised_; }

 private:
  static inline AudioManager* Instance = nullptr;
  bool hearAudibleSFX = true;
  bool hearAudibleBGM = true;
  bool initialised_ = false;
};
