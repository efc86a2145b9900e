// The settings popup: switches saved and applied, the game's time kept and restored around an
// opening, restart from the paused shop, and the forfeit's reports and scene change.
#include "core/ui/settings_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "battle_fixture.h"
#include "core/haptics/vibration_manager.h"
#include "core/save/save_load_manager.h"
#include "core/scenes/scene_overlays.h"
#include "core/scenes/transition_manager.h"
#include "core/ui/settings_builder.h"
#include "engine/base/log.h"
#include "engine/services/reports.h"
#include "engine/tween/tween.h"

namespace {

// Shares one popup, one transition overlay and one vibration manager among its tests. Time moves
// only through Step and StepFrames, so each test picks the exact moment of an opening, a close or
// a scene change at which it looks.
class SettingsPopupTest : public BattleFixture {
 protected:
  // The two scenes registered here build nothing and only count their loads. The base SetUp has to
  // run first, because it provides the world used from the next line on.
  void SetUp() override {
    BattleFixture::SetUp();
    world_->sceneManager().RegisterScene(2, "Menu", [this](engine::Scene&) { ++menuLoads_; });
    world_->sceneManager().RegisterScene(3, "Battle", [this](engine::Scene&) { ++battleLoads_; });
    world_->BeginBuild();
    engine::GameObject* kept = engine::GameObject::Create("Kept");
    BuildTransitionOverlay(kept->transform());
    vibration_ = kept->AddComponent<VibrationManager>();
    // The popup sits on its own canvas and not under the kept object, so a scene load takes it
    // away as it would any other scene content.
    popup_ = BuildSettingsPopup(
        engine::GameObject::CreateWith<engine::ui::RectTransform>("Canvas")->transform(), true);
    world_->EndBuild();
    // The overlay has to outlive the scene it replaces: a change covers the screen, loads, then
    // uncovers, and the last part runs in the new scene.
    engine::DontDestroyOnLoad(kept);
    engine::Time::SetTimeScale(1);
    world_->StepFrames(1);
  }
  // Opens with the defaults and waits until the opening has finished.
  void OpenFully() {
    // Leaves the time scale at 0, since the popup pauses the game once the opening ends, somewhere
    // between 0.4 and 0.55 s.
    popup_->SetView(true);
    Step(0.55f);
  }

  // Belongs to the scene built in SetUp, so it must not be used after a step in which another
  // scene has loaded.
  SettingsPopup* popup_ = nullptr;
  VibrationManager* vibration_ = nullptr;
  int menuLoads_ = 0, battleLoads_ = 0;
};

TEST_F(SettingsPopupTest, SwitchesAreSavedAppliedAndShown) {
  AudioManager* audio = AudioManager::GetInstance();
  ASSERT_NE(audio, nullptr);
  const PreferenceData start = gm_->GetPreferenceData();
  EXPECT_FLOAT_EQ(popup_->soundSlider->value(), start.isSfxOn ? 1.0f : 0.0f);

  // Two presses with no step between them must cancel out in the preference, the slider and the
  // audio alike, although the second comes while the first slide has barely begun.
  popup_->MusicButtonPressed();
  popup_->MusicButtonPressed();  // off and on again
  Step(0.2f);
  EXPECT_EQ(gm_->GetPreferenceData().isBgmOn, start.isBgmOn);
  EXPECT_FLOAT_EQ(popup_->musicSlider->value(), start.isBgmOn ? 1.0f : 0.0f);
  EXPECT_EQ(audio->bgmAllowed(), start.isBgmOn);

  // One row per switch: how to press it, how to read its stored value back, and the two widgets
  // that show it.
  struct Case {
    std::function<void()> press;
    std::function<bool()> saved;
    engine::ui::Slider* slider;
    engine::ui::Image* image;
  };
  // Local copies, because a lambda cannot capture a member by its name alone.
  SettingsPopup* p = popup_;
  GameManager* gm = gm_;
  const Case cases[] = {
      {[p] { p->SoundButtonPressed(); }, [gm] { return gm->GetPreferenceData().isSfxOn; },
       p->soundSlider.get(), p->soundImg.get()},
      {[p] { p->MusicButtonPressed(); }, [gm] { return gm->GetPreferenceData().isBgmOn; },
       p->musicSlider.get(), p->musicImg.get()},
      {[p] { p->HepticButtonPressed(); }, [gm] { return gm->GetPreferenceData().isVibrationOn; },
       p->hepticSlider.get(), p->hepticImg.get()},
  };
  for (const Case& c : cases) {
    const bool before = c.saved();
    c.press();
    // Read before any step, so the handle must still be at its old end: a switch that was on reads
    // about 1 here and 0 after the slide.
    EXPECT_LT(std::abs(c.slider->value() - (before ? 1.0f : 0.0f)), 0.01f)
        << "the slider moves in 0.1 s of real time";
    // With the time scale at 0 a slide running on game time would stay where it is; the players
    // reach these switches while the game is paused.
    engine::Time::SetTimeScale(0);
    Step(0.15f);
    engine::Time::SetTimeScale(1);
    const bool after = c.saved();
    EXPECT_EQ(after, !before);
    EXPECT_FLOAT_EQ(c.slider->value(), after ? 1.0f : 0.0f);
    EXPECT_EQ(c.image->spriteName(), after ? p->toggleOnSprite : p->toggleOffSprite);
  }
  // By now each switch stands opposite to where it started, music after three presses and the
  // others after one, so a manager that missed a change would disagree here.
  EXPECT_EQ(audio->sfxAllowed(), gm_->GetPreferenceData().isSfxOn);
  EXPECT_EQ(audio->bgmAllowed(), gm_->GetPreferenceData().isBgmOn);
  EXPECT_EQ(vibration_->IsVibrationOn(), gm_->GetPreferenceData().isVibrationOn);

  // The saved file holds the last values.
  const PreferenceData expected = gm_->GetPreferenceData();
  world_->StepFrames(1);  // the frame's changes are written at its end
  const LoadResult<PreferenceData> saved = SaveLoadManager::LoadPreferenceData();
  // The status is asserted first because the record is dereferenced on the next line.
  ASSERT_EQ(saved.status, LoadStatus::Loaded);
  EXPECT_EQ(*saved.record, expected);
}

// The checks at 0.4 and 0.55 s bracket the end of the opening, and then that of the close, so a
// pause or a resume that comes too early or too late fails.
TEST_F(SettingsPopupTest, OpenedInPlayTheGameRunsDuringTheOpeningThenStandsStill) {
  popup_->SetView(true);
  Step(0.4f);
  EXPECT_EQ(engine::Time::timeScale(), 1) << "the opening runs alongside the game";
  Step(0.15f);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  popup_->CloseButtonPressed();
  Step(0.4f);
  EXPECT_EQ(engine::Time::timeScale(), 0) << "still paused while closing";
  Step(0.15f);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

// The close must return to the time scale found at the opening, here 0, and not simply set it to
// 1.
TEST_F(SettingsPopupTest, OpenedWhilePausedClosingRestoresThePause) {
  engine::Time::SetTimeScale(0);
  OpenFully();
  popup_->CloseButtonPressed();
  Step(0.6f);
  EXPECT_EQ(engine::Time::timeScale(), 0);
}

// A close asked before the opening ended must not leave the game frozen, and a reopening during
// a close must not take the popup's own pause for the game's.
TEST_F(SettingsPopupTest, ClosesThatRaceTheOpeningNeverFreezeTheGame) {
  popup_->SetView(true);
  // The close comes before a single step, so the pause due at the end of the opening must not take
  // effect afterwards.
  popup_->CloseButtonPressed();  // the same frame
  Step(1);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  popup_->SetView(true);
  popup_->SetView(false, 0.05f, 0.05f);  // a quick close ends before the opening's hook runs
  Step(1);
  EXPECT_EQ(engine::Time::timeScale(), 1) << "a closed popup never pauses the game";

  // The popup itself has set the time scale to 0 here. Reopened 0.1 s into the close, it must
  // still remember 1; storing the 0 it finds would make the last close leave the game frozen.
  OpenFully();
  popup_->CloseButtonPressed();
  Step(0.1f);
  OpenFully();  // reopened while closing, at time scale 0
  popup_->CloseButtonPressed();
  Step(0.6f);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

// The shop already holds the time scale at 0 and the popup opens over it, so the restart has to
// get through its scene change from a paused game.
TEST_F(SettingsPopupTest, RestartFromThePausedShopLoadsWithoutFight) {
  MakeLevel();
  Play();
  Shop()->Show();
  Step(0.5f);
  ASSERT_EQ(engine::Time::timeScale(), 0);
  OpenFully();
  popup_->OnRestartClicked();
  popup_->OnRestartClicked();  // a double tap
  Step(1.5f);
  EXPECT_EQ(battleLoads_, 1);
}

TEST_F(SettingsPopupTest, ForfeitReportsTheFailureAndGoesToTheMenuWithoutReward) {
  auto sink = std::make_unique<engine::RecordingReportSink>();
  // The sink is moved into Reports below, so this plain pointer is only for reading and is used
  // before the sink is replaced at the end.
  engine::RecordingReportSink* reports = sink.get();
  engine::Reports::SetSink(std::move(sink));
  GameManager::LoadedWorldInd = 4;
  // World and wave are counted from 0 here and reported from 1: world 4 and wave 2 become "5" and
  // "3", and the level "5_3". The score of 35 is passed on as it is.
  popup_->battleStanding = [] { return SettingsPopup::BattleStanding{2, 35}; };
  const int coins = gm_->GetCurrentCoinAmount();
  const int worldId = gm_->GetPlayerData().currentWorldId;
  GameManager::SetCurrentGameplayStatus(GameplayStatus::Playing);
  OpenFully();
  bool completed = false;
  // This tween lasts 5 s and the test steps only 1.5 s, so its callback could run only if the
  // forfeit finished the tween early.
  engine::GameObject* mover = engine::GameObject::Create("Mover");
  engine::Tween::Move(mover->transform(), {1, 0, 0}, 5).OnComplete([&] { completed = true; });

  popup_->ForFeitGame();
  // No step has passed since the forfeit: the time scale, the status and both reports must be
  // settled within the call itself.
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(GameManager::CurrentGameplayStatus(), GameplayStatus::NotPlaying);
  ASSERT_EQ(reports->sent.size(), 2u);
  EXPECT_EQ(reports->sent[0].service, "analytics");
  EXPECT_EQ(reports->sent[0].event, "progression_fail");
  // Vectors compare in order, so the order of the fields is checked as well as their values.
  const std::vector<std::pair<std::string, std::string>> progression{{"world", "5"}, {"wave", "3"}};
  EXPECT_EQ(reports->sent[0].fields, progression);
  const std::vector<std::pair<std::string, std::string>> finish{
      {"completion", "false"}, {"score", "35"}, {"level", "5_3"}};
  EXPECT_EQ(reports->sent[1].service, "sdk");
  EXPECT_EQ(reports->sent[1].fields, finish);
  EXPECT_EQ(gm_->GetCurrentCoinAmount(), coins);
  EXPECT_EQ(gm_->GetPlayerData().currentWorldId, worldId);
  Step(1.5f);  // the menu replaces the scene, the state holder with it
  EXPECT_EQ(menuLoads_, 1);
  EXPECT_FALSE(completed) << "tweens are killed, not completed";
  EXPECT_EQ(engine::Time::timeScale(), 1);
  // The sink and the world index are static and outlast the fixture, so they are put back for the
  // tests that follow.
  engine::Reports::SetSink(nullptr);
  GameManager::LoadedWorldInd = 0;
}

// The forfeit stops every tween of the game; the scene change it asks for, or one already
// running, must still cover, load and uncover, and a change asked during another is done after
// it. Each battle scene here brings its own popup, as the game's does.
class ForfeitDuringChangeTest : public SettingsPopupTest {
 protected:
  // Here the scenes note their numbers in loads_, so a test can check the order of the loads and
  // not just how many there were.
  void SetUp() override {
    SettingsPopupTest::SetUp();
    transition_ = TransitionManager::GetInstance();
    world_->sceneManager().RegisterScene(2, "Menu", [this](engine::Scene&) { Loaded(2); });
    world_->sceneManager().RegisterScene(3, "Battle", [this](engine::Scene&) {
      Loaded(3);
      engine::World::Current().BeginBuild();
      battlePopup_ = BuildSettingsPopup(
          engine::GameObject::CreateWith<engine::ui::RectTransform>("Canvas")->transform(), true);
      // A forfeit is refused when battleStanding is empty, so each new battle popup needs one
      // before a test can give up from it.
      battlePopup_->battleStanding = [] { return SettingsPopup::BattleStanding{0, 0}; };
      engine::World::Current().EndBuild();
    });
    popup_->battleStanding = [] { return SettingsPopup::BattleStanding{1, 10}; };
    auto sink = std::make_unique<engine::RecordingReportSink>();
    reports_ = sink.get();
    engine::Reports::SetSink(std::move(sink));
  }
  void TearDown() override {
    engine::Reports::SetSink(nullptr);
    SettingsPopupTest::TearDown();
  }
  void Loaded(int scene) { loads_.push_back(scene); }
  // Steps until no change runs (or the limit) and checks the screen is uncovered.
  void StepUntilSettled(float limit = 5) {
    // At 0.02 s a step the default limit is about 250 steps; a change that hangs then fails the
    // checks below instead of looping forever.
    for (float t = 0; t < limit && transition_->IsChanging(); t += 0.02f) world_->Step(0.02f);
    EXPECT_FALSE(transition_->IsChanging()) << "the change never finished";
    EXPECT_FALSE(transition_->maskImage->gameObject()->activeSelf()) << "the mask stays up";
    EXPECT_EQ(transition_->maskImage->transform()->localScale().x, 0);
  }
  // A forfeit sends one "analytics" and one "sdk" report, so counting just the latter gives one
  // per forfeit.
  size_t Forfeits() const {
    return static_cast<size_t>(std::count_if(reports_->sent.begin(), reports_->sent.end(),
                                             [](const auto& r) { return r.service == "sdk"; }));
  }

  TransitionManager* transition_ = nullptr;
  // Set again by each load of the battle scene, and empty until the first one.
  engine::Ref<SettingsPopup> battlePopup_;
  engine::RecordingReportSink* reports_ = nullptr;
  std::vector<int> loads_;
};

TEST_F(ForfeitDuringChangeTest, ForfeitTappedTwiceLoadsTheMenuOnceAndUncovers) {
  OpenFully();
  popup_->ForFeitGame();
  Step(0.1f);
  // The second tap falls while the change to the menu is still running; it must neither queue
  // another load nor send the reports again.
  popup_->ForFeitGame();
  StepUntilSettled();
  EXPECT_EQ(loads_, std::vector<int>{2});
  EXPECT_EQ(Forfeits(), 1u) << "the battle is given up once";

  // Later changes are taken.
  transition_->ChangeLevel(SCENE_NUM::GAME_SCENE);
  StepUntilSettled();
  EXPECT_EQ(loads_, (std::vector<int>{2, 3}));
}

TEST_F(ForfeitDuringChangeTest, ForfeitDuringTheUncoverOfANewBattleGoesToTheMenuAfterIt) {
  transition_->ChangeLevel(SCENE_NUM::GAME_SCENE);
  // Stops at the step in which the battle loads, or after 200 steps (4 s), so the wait that
  // follows is measured from the load.
  for (int i = 0; i < 200 && loads_.empty(); ++i) world_->Step(0.02f);
  ASSERT_EQ(loads_, std::vector<int>{3});
  ASSERT_TRUE(battlePopup_);
  Step(0.2f);  // into the uncover
  ASSERT_TRUE(transition_->IsChanging());
  battlePopup_->ForFeitGame();
  EXPECT_EQ(transition_->queuedChange(), SCENE_NUM::MAIN_MENU);
  StepUntilSettled();
  EXPECT_EQ(loads_, (std::vector<int>{3, 2}));
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

// At 0.1 s the restart's change is under way but the battle has not loaded, so the menu has to
// wait in the queue: the loads are 3, then 2. Stopping the game's tweens must not stall the
// running change.
TEST_F(ForfeitDuringChangeTest, RestartThenForfeitLoadsTheBattleThenTheMenu) {
  OpenFully();
  popup_->OnRestartClicked();
  Step(0.1f);
  popup_->ForFeitGame();  // the popup is still closing
  EXPECT_EQ(transition_->queuedChange(), SCENE_NUM::MAIN_MENU);
  StepUntilSettled();
  EXPECT_EQ(loads_, (std::vector<int>{3, 2}));
  EXPECT_EQ(Forfeits(), 1u);

  transition_->ChangeLevel(SCENE_NUM::GAME_SCENE);  // and the game goes on changing scenes
  StepUntilSettled();
  EXPECT_EQ(loads_, (std::vector<int>{3, 2, 3}));
}

TEST_F(SettingsPopupTest, ForfeitIsRefusedOutsideTheBattle) {
  // An empty battleStanding is what marks the popup as outside a battle. The status is set to
  // Playing all the same, to show that the refusal leaves it alone.
  popup_->battleStanding = nullptr;
  GameManager::SetCurrentGameplayStatus(GameplayStatus::Playing);
  engine::LogCapture log;
  popup_->ForFeitGame();
  // As long as the other tests give a menu load, so one that was wrongly started would be counted
  // by now.
  Step(1.5f);
  EXPECT_EQ(menuLoads_, 0);
  EXPECT_EQ(GameManager::CurrentGameplayStatus(), GameplayStatus::Playing);
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
