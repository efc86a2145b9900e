// The game's own sound file: every sound the game asks for is there, sounds, and fits.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_clip_library.h"
#include "engine/base/log.h"

namespace engine {
namespace {

const AudioClipLibrary& Shipped() {
  static const AudioClipLibrary library =
      AudioClipLibrary::LoadFile(std::string(HUBLINE_SOURCE_DIR) + "/content/audio/sounds.json");
  return library;
}

float Rms(const AudioClip& clip, float from, float to) {
  const auto& s = clip.samples();
  const size_t a = static_cast<size_t>(std::max(0.0f, from) * clip.frequency());
  const size_t b = std::min(s.size(), static_cast<size_t>(to * clip.frequency()));
  double sum = 0.0;
  for (size_t i = a; i < b; ++i) sum += static_cast<double>(s[i]) * s[i];
  return b > a ? static_cast<float>(std::sqrt(sum / static_cast<double>(b - a))) : 0.0f;
}

TEST(ShippedSoundsTest, FileLoadsWithoutComplaint) {
  LogCapture log;
  AudioClipLibrary library =
      AudioClipLibrary::LoadFile(std::string(HUBLINE_SOURCE_DIR) + "/content/audio/sounds.json");
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  EXPECT_EQ(library.size(), 21u);  // the 19 effects and the two music loops
}

// Lengths by what each sound is for: taps and frequent battle sounds stay short so they do
// not pile up, jingles at the end of a level may ring.
TEST(ShippedSoundsTest, EveryEffectIsThereAudibleAndFitsItsUse) {
  struct Case {
    const char* name;
    float shortest;
    float longest;
  } const cases[] = {
      {"ButtonClick", 0.02f, 0.1f},    {"LevelWin", 0.8f, 2.5f},
      {"LevelLost", 0.8f, 2.5f},       {"TroopEquipped", 0.1f, 0.5f},
      {"TroopUpgrade", 0.2f, 1.0f},    {"ErrorAlert", 0.1f, 0.5f},
      {"DrawTroopShow", 0.2f, 1.2f},   {"DrawTroopClaim", 0.2f, 1.0f},
      {"GemAdd", 0.1f, 0.8f},          {"CoinAdd", 0.1f, 0.5f},
      {"TroopDeployed", 0.05f, 0.4f},  {"CartDeployed", 0.05f, 0.4f},
      {"BossIncoming", 1.0f, 3.0f},    {"EnemyDeath", 0.05f, 0.3f},
      {"GameStart", 0.4f, 2.0f},       {"EnemyIncoming", 0.3f, 1.5f},
      {"CardSelect", 0.05f, 0.6f},     {"TroopFusion", 0.5f, 2.0f},
      {"SkillCardAppear", 0.2f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AudioClipLibrary::Entry* entry = Shipped().Find(c.name);
    ASSERT_NE(entry, nullptr);
    const AudioClip& clip = *entry->clip;
    EXPECT_GE(clip.length(), c.shortest);
    EXPECT_LE(clip.length(), c.longest);
    EXPECT_GT(Rms(clip, 0.0f, clip.length()), 0.05f);
    float peak = 0.0f;
    for (float s : clip.samples()) peak = std::max(peak, std::abs(s));
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.3f);
    EXPECT_GT(entry->volume, 0.0f);
    EXPECT_LE(entry->volume, 1.0f);
  }
}

// Each loop is a whole number of bars and wraps without a click: both ends are silent and
// no note is cut off at the end.
TEST(ShippedSoundsTest, MusicLoopsAreWholeBarsAndWrapCleanly) {
  struct Case {
    const char* name;
    float length;
  } const cases[] = {{"BGM", 16.0f}, {"WarBGM", 12.8f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioClipPtr clip = Shipped().clip(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), c.length, 1.0f / clip->frequency());
    EXPECT_GE(clip->length(), 8.0f);
    EXPECT_LE(clip->length(), 20.0f);
    EXPECT_GT(Rms(*clip, 0.0f, clip->length()), 0.05f);
    EXPECT_LT(std::abs(clip->samples().front()), 1e-3f);
    EXPECT_LT(std::abs(clip->samples().back()), 1e-3f);
    EXPECT_LT(Rms(*clip, clip->length() - 0.01f, clip->length()), 0.02f);
    float peak = 0.0f;
    for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
    EXPECT_LE(peak, 1.0f);
  }
}

}  // namespace
}  // namespace engine
