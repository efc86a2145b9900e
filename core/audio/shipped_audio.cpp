/*
 * Links the game's sound file to the sound service through one table of names: an effect's
 * position in it is its Sound value and its text is the key looked up in the clip library. Set-up
 * walks the table, builds one row for each effect found, then adds the music clips and sources. An
 * effect the library lacks is logged and left out, and the rest still get their rows.
 */
#include "core/audio/shipped_audio.h"

#include "engine/base/log.h"

namespace {

// The order must match the Sound enum, since indexes are cast to and from it: index 1, "LevelWin",
// names the effect of value 1.
constexpr const char* kSoundNames[] = {
    "ButtonClick",   "LevelWin",      "LevelLost",      "TroopEquipped",   "TroopUpgrade",
    "ErrorAlert",    "DrawTroopShow", "DrawTroopClaim", "GemAdd",          "CoinAdd",
    "TroopDeployed", "CartDeployed",  "BossIncoming",   "EnemyDeath",      "GameStart",
    "EnemyIncoming", "CardSelect",    "TroopFusion",    "SkillCardAppear",
};
constexpr int kSoundCount = static_cast<int>(std::size(kSoundNames));

}  // namespace

const char* SoundName(Sound sound) {
  int value = static_cast<int>(sound);
  return value >= 0 && value < kSoundCount ? kSoundNames[value] : "";
}

const engine::AudioClipLibrary& ShippedAudioClips() {
  static const engine::AudioClipLibrary library =
      engine::AudioClipLibrary::LoadFile(engine::AudioClipLibrary::DefaultPath());
  return library;
}

void SetUpAudioManager(AudioManager& audio, const engine::AudioClipLibrary& library) {
  std::vector<AudioManager::SoundAudioClipPair> rows;
  for (int value = 0; value < kSoundCount; ++value) {
    const engine::AudioClipLibrary::Entry* entry = library.Find(kSoundNames[value]);
    if (!entry) {
      engine::Log::Warning(std::string("The sound file has no sound '") + kSoundNames[value] +
                           "'; it stays silent");
      continue;
    }
    rows.push_back({static_cast<Sound>(value), entry->clip, entry->volume});
  }
  audio.SetSoundAudioClipPairs(std::move(rows));
  audio.BGM = library.clip("BGM");
  audio.WarBGM = library.clip("WarBGM");
  if (!audio.bgmSource) audio.bgmSource = audio.gameObject()->AddComponent<engine::AudioSource>();
  audio.sfxSourceTemplate = engine::Prefab(
      "SFXSource", [](engine::GameObject& go) { go.AddComponent<engine::AudioSource>(); });
}
