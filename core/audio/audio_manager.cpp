#include "core/audio/audio_manager.h"

AudioManager* AudioManager::GetInstance() {
  return Instance;
}

void AudioManager::Awake() {
  if (Instance && Instance->alive() && Instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  hearAudibleSFX = true;
  hearAudibleBGM = true;
  Instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

void AudioManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AudioManager::Init() {
  initialised_ = true;
}
