/*
 * The tests follow a mission through its life as the stored preferences and the panel show it: it
 * starts, is found ended, is collected after 0.75 s, and gives way to the next after a delay that
 * depends on its reward. State is put in the preference store before the panel is built, and the
 * world is then stepped to chosen moments between those events. The last tests cover the loader
 * that reads mission definitions from a file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/haptics/vibration_manager.h"
#include "engine/base/log.h"
#include "engine/effects/shine.h"
#include "engine/services/haptics.h"
#include "tests/menu/missions/mission_fixture.h"
#include "tests/fixtures/test_folder.h"

using engine::PreferenceStore;

namespace {

// A missing or different target graphic gives an empty name, so the comparison fails instead of
// the test crashing.
std::string ButtonSprite(MissionManager* m) {
  auto* image = dynamic_cast<engine::ui::Image*>(m->missionButton->targetGraphic.get());
  return image ? image->spriteName() : "";
}

// Ids equal list positions here, so a key such as "Is Ended 0" could mean either. The timing
// test's ids 7 and 8 show that this key takes the id.
std::vector<MissionDefinition> ThreeMissions() {
  return {MissionFixture::Def(0, "Win 3 battles", 3), MissionFixture::Def(1, "Upgrade a troop", 1),
          MissionFixture::Def(2, "Draw 10 troops", 10, 45)};
}

// The non-zero rows fit 0.75 + 0.1 * n, where n is the reward's quotient by 20 plus its remainder:
// 45 gives 2 + 5 = 7, so 1.45 s, and 19 gives 19, so 2.65 s. Reward 0 does not fit and has 1 s of
// its own.
TEST(MissionDelay, Table) {
  const std::pair<int, float> cases[] = {{0, 1.0f},   {20, 0.85f}, {19, 2.65f},
                                         {45, 1.45f}, {1, 0.85f},  {40, 0.95f}};
  for (auto [reward, delay] : cases) {
    EXPECT_NEAR(Mission::CollectDelay(reward), delay, 1e-5f) << reward;
  }
}

TEST(Missions, EmptyStoreStartsTheFirstMissionAndItStaysActive) {
  MissionFixture f;
  MissionManager* m = f.Build(ThreeMissions());
  // Five seconds is well past the 1.75 s in which an ended mission without a reward gives way to
  // the next, so a single start shows that this one stays active.
  f.world.StepSeconds(5);
  EXPECT_EQ(m->missionText->text(), "Win 3 battles");
  EXPECT_EQ(m->missionProgressText->text(), "0 / 3");
  EXPECT_FLOAT_EQ(m->progressSlider->maxValue(), 3);
  EXPECT_FLOAT_EQ(m->progressSlider->value(), 0);
  EXPECT_EQ(ButtonSprite(m), "mission_button_active");
  EXPECT_EQ(m->missionIconBg->spriteName(), "mission_icon_bg_active");
  EXPECT_FLOAT_EQ(m->missionButton->transform()->localScale().x, 1) << "popped in";
  EXPECT_TRUE(m->missionButton->gameObject()->activeSelf());
  EXPECT_TRUE(m->compassButton->gameObject()->activeSelf());
  EXPECT_TRUE(m->arrow->activeSelf());
  EXPECT_FALSE(m->buttonShine->isPlaying());
  EXPECT_EQ(f.starts.size(), 1u);
  EXPECT_EQ(f.starts[0].first, 0);
  EXPECT_EQ(m->GetCurrentMissionId(), 0);
  // Asks for the key and not its value, since a stored 0 would also count as a write.
  EXPECT_FALSE(PreferenceStore::HasKey("Is Ended 0"));
  EXPECT_FALSE(PreferenceStore::HasKey("Current Mission")) << "nothing was written";
}

TEST(Missions, StoredProgressIsShownOnTheCounterAndTheBar) {
  MissionFixture f;
  PreferenceStore::SetInt("Current Mission", 2);
  PreferenceStore::SetInt("Current Progress 2", 7);
  MissionManager* m = f.Build(ThreeMissions());
  f.world.StepSeconds(1);
  EXPECT_EQ(m->missionText->text(), "Draw 10 troops");
  EXPECT_EQ(m->missionProgressText->text(), "7 / 10");
  EXPECT_FLOAT_EQ(m->progressSlider->value(), 7);
  EXPECT_EQ(m->GetMissionProgress(2), 7);
  EXPECT_EQ(m->CetCurrentMissionRef()->GetMissionId(), 2);
  EXPECT_EQ(m->GetCurrentMission()->GetMissionId(), 2) << "id equals the index here";
}

TEST(Missions, AnEndedMissionCompletesIsCollectedAndTheNextStarts) {
  MissionFixture f;
  PreferenceStore::SetInt("Is Ended 0", 1);
  auto haptics = std::make_unique<engine::RecordingHaptics>();
  // The device is handed over on the next line, so this plain pointer is the only way left to read
  // its record.
  engine::RecordingHaptics* played = haptics.get();
  engine::Haptics::SetDevice(std::move(haptics));
  engine::GameObject::Create("Vibration")->AddComponent<VibrationManager>();
  MissionManager* m = f.Build(ThreeMissions());
  // 0.6 s falls after the pop-in, so the scale is back at 1, and before the collection at 0.75 s,
  // so no haptic has played.
  f.world.StepSeconds(0.6f);
  EXPECT_TRUE(played->played.empty());
  EXPECT_EQ(m->missionText->text(), "Mission Complete");
  EXPECT_EQ(m->missionProgressText->text(), "3 / 3");
  EXPECT_FLOAT_EQ(m->progressSlider->value(), 3);
  EXPECT_EQ(ButtonSprite(m), "mission_button_done");
  EXPECT_EQ(m->missionIconBg->spriteName(), "mission_icon_bg_done");
  EXPECT_TRUE(m->buttonShine->isPlaying());
  EXPECT_FALSE(m->arrow->activeSelf());
  EXPECT_FLOAT_EQ(m->missionButton->transform()->localScale().x, 1);

  f.world.StepSeconds(0.5f);  // collected at 0.75 s: the button shrinks away
  EXPECT_FALSE(m->buttonShine->isPlaying());
  EXPECT_LT(m->missionButton->transform()->localScale().x, 0.9f);
  EXPECT_EQ(f.starts.size(), 1u) << "the next waits for the delay";
  EXPECT_EQ(played->played, std::vector<engine::HapticImpact>{engine::HapticImpact::Medium});

  // The total is now 2.6 s, and the second mission was due at 0.75 + 1 = 1.75 s.
  f.world.StepSeconds(1.5f);  // 1 s after the collection
  ASSERT_EQ(f.starts.size(), 2u);
  EXPECT_EQ(f.starts[1].first, 1);
  EXPECT_EQ(PreferenceStore::GetInt("Current Mission"), 1);
  EXPECT_EQ(PreferenceStore::GetInt("Is Ended 0"), 1);
  EXPECT_EQ(m->missionText->text(), "Upgrade a troop");
  EXPECT_EQ(m->missionProgressText->text(), "0 / 1");
  EXPECT_EQ(ButtonSprite(m), "mission_button_active");
  f.world.StepSeconds(1);
  EXPECT_FLOAT_EQ(m->missionButton->transform()->localScale().x, 1) << "pops in again";
  // Replaces the recorder so that later tests do not count this one's impacts. `played` must not
  // be used after this.
  engine::Haptics::SetDevice(std::make_unique<engine::RecordingHaptics>());
}

// The gap is 0.75 s plus the reward's delay, plus 0.1 s when the mission has dependents: for 45
// with dependents, 0.75 + 1.45 + 0.1 = 2.3 s.
TEST(Missions, TimeFromAnEndToTheNextMissionFollowsTheRewardAndDependents) {
  struct Case {
    int reward;
    bool dependents;
    double gap;  // 0.75 s to the collection, then the delay
  };
  const Case cases[] = {{0, false, 1.75}, {20, false, 1.6}, {19, false, 3.4},
                        {45, false, 2.2}, {45, true, 2.3},  {0, true, 1.85}};
  for (const Case& c : cases) {
    MissionFixture f;
    PreferenceStore::SetInt("Is Ended 7", 1);
    std::vector<int> deps;
    if (c.dependents) deps = {4};
    f.Build(
        {MissionFixture::Def(7, "First", 2, c.reward, deps), MissionFixture::Def(8, "Next", 5)});
    // Starts can only fall on a frame, so the finer step keeps rounding small: 0.03 s is about
    // three and a half of these frames. Four seconds covers the longest gap, 3.4 s.
    f.world.StepSeconds(4, 1.0f / 120);
    ASSERT_EQ(f.starts.size(), 2u) << c.reward;
    EXPECT_NEAR(f.starts[1].second - f.starts[0].second, c.gap, 0.03)
        << c.reward << " " << c.dependents;
  }
}

TEST(Missions, GameTimeStopsTheCollection) {
  MissionFixture f;
  PreferenceStore::SetInt("Is Ended 0", 1);
  MissionManager* m = f.Build(ThreeMissions());
  // One frame at normal speed lets the first mission start before time is stopped. The three
  // seconds that follow would be enough for the next start if the wait ignored the time scale.
  f.world.Step(1.0f / 60);
  engine::Time::SetTimeScale(0);
  f.world.StepSeconds(3);
  EXPECT_EQ(m->missionText->text(), "Mission Complete");
  EXPECT_EQ(f.starts.size(), 1u);
  engine::Time::SetTimeScale(1);
  f.world.StepSeconds(2);
  EXPECT_EQ(f.starts.size(), 2u);
}

TEST(Missions, TheLastEndHidesTheMissionButton) {
  MissionFixture f;
  PreferenceStore::SetInt("Current Mission", 2);
  PreferenceStore::SetInt("Is Ended 2", 1);
  MissionManager* m = f.Build(ThreeMissions());
  // This mission's reward of 45 makes the wait 0.75 + 1.45 = 2.2 s, so three seconds reach the end
  // of it.
  f.world.StepSeconds(3);
  // The index moves one past the last position and is stored so, which is the first value the next
  // test opens with.
  EXPECT_EQ(PreferenceStore::GetInt("Current Mission"), 3);
  EXPECT_FALSE(m->missionButton->gameObject()->activeSelf());
  EXPECT_EQ(f.starts.size(), 1u);
}

// The list holds three missions, so 3 is the first index past the end; the others lie further out
// or below zero.
TEST(Missions, AStoredIndexOutsideTheListHidesBothButtonsAndStartsNothing) {
  for (int stored : {3, 4, 50, -1, -7}) {
    MissionFixture f;
    PreferenceStore::SetInt("Current Mission", stored);
    MissionManager* m = f.Build(ThreeMissions());
    // Capturing starts after Build, so only lines logged while stepping count.
    engine::LogCapture log;
    f.world.StepSeconds(2);
    EXPECT_FALSE(m->missionButton->gameObject()->activeSelf()) << stored;
    EXPECT_FALSE(m->compassButton->gameObject()->activeSelf()) << stored;
    EXPECT_TRUE(f.starts.empty()) << stored;
    EXPECT_EQ(m->missionText->text(), "") << stored;
    EXPECT_TRUE(log.lines().empty()) << stored;
  }
}

TEST(Missions, CallbacksAreHeldWhileEnabled) {
  MissionFixture f;
  MissionManager* m = f.Build(ThreeMissions());
  // No frame has been stepped yet: the callbacks are already set when Build returns.
  Mission* first = m->mainMissions[0].get();
  EXPECT_TRUE(first->CallMissionEnd);
  EXPECT_TRUE(first->CallMissionEndButtonClick);
  first->SetEnabled(false);
  EXPECT_FALSE(first->CallMissionEnd);
  EXPECT_FALSE(first->CallMissionEndButtonClick);
}

TEST(MissionContent, TheShippedMissionsLoad) {
  engine::LogCapture log;
  const std::vector<MissionDefinition> missions = LoadMissionDefinitions(MissionContentPath());
  // A lower bound, so that missions can be added without changing the test.
  EXPECT_GE(missions.size(), 3u);
  EXPECT_TRUE(log.lines().empty());
}

// The cases are a zero maximum, a repeated id, an entry with a `reward` key, cut-off JSON and a
// number in place of the list. One bad entry refuses the whole file: the second case's first
// mission is the same as one half of a valid pair, yet nothing is returned.
TEST(MissionContent, ABrokenFileLogsOneLineAndGivesNoMissions) {
  const std::string bad[] = {
      R"({"missions": [{"id": 0, "missionString": "A", "progressMaxValue": 0}]})",
      R"({"missions": [{"id": 0, "missionString": "A", "progressMaxValue": 1},
                       {"id": 0, "missionString": "B", "progressMaxValue": 1}]})",
      R"({"missions": [{"id": 0, "missionString": "A", "progressMaxValue": 1, "reward": 5}]})",
      R"({"missions": [)",
      R"({"missions": 3})",
  };
  const std::string path = hubline::testing::FilePath("missions_bad.json").string();
  for (const std::string& text : bad) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // loader opens the file. Opening it also empties what the previous case wrote.
    std::ofstream(path) << text;
    engine::LogCapture log;
    EXPECT_TRUE(LoadMissionDefinitions(path).empty()) << text;
    EXPECT_EQ(log.lines().size(), 1u) << text;
  }
  std::filesystem::remove(path);
  engine::LogCapture log;
  EXPECT_TRUE(LoadMissionDefinitions(path).empty());
  EXPECT_EQ(log.lines().size(), 1u) << "a missing file";
}

}  // namespace
