// The loading scene's bar and the covered change of scene, on a stepped clock.
#include <gtest/gtest.h>

#include <vector>

#include "core/scenes/initial_scene_control.h"
#include "core/scenes/scene_loader.h"
#include "core/scenes/scene_overlays.h"
#include "core/scenes/transition_manager.h"
#include "core/types/game_types.h"
#include "engine/base/application.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"

namespace {

// Runs scene changes in a real World that is stepped by hand. Scenes 0 and 2 are empty, 1 builds
// the loading bar and 3 sets the time scale to 0, as a battle does. The build index of each loaded
// scene lands in loaded_, which is how the tests see what was loaded, how often and in which
// order.
class SceneChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The time scale outlives a world, and scene 3 leaves it at 0, so it is set to 1 both here and
    // in TearDown.
    engine::Time::SetTimeScale(1);
    if (!engine::SpriteLibrary::Shared().Contains("circle"))
      engine::SpriteLibrary::Shared().LoadTable(engine::Application::contentPath() +
                                                "/sprites.json");
    world_ = std::make_unique<engine::World>();
    auto& scenes = world_->sceneManager();
    for (int i : {0, 2}) scenes.RegisterScene(i, "Scene" + std::to_string(i), [](auto&) {});
    scenes.RegisterScene(1, "Loading", [](engine::Scene&) { BuildLoadingScene(); });
    // The battle pauses as its level starts.
    scenes.RegisterScene(3, "Battle", [](engine::Scene&) { engine::Time::SetTimeScale(0); });
    loadedSub_ = scenes.sceneLoaded.Add(
        [this](engine::Scene& s, engine::LoadSceneMode) { loaded_.push_back(s.buildIndex()); });
    scenes.LoadSceneNow(0);
    world_->BeginBuild();
    // The overlay hangs under an object that survives scene loads; otherwise the first change
    // would destroy the manager that is running it.
    engine::GameObject* kept = engine::GameObject::Create("Kept");
    transition_ = BuildTransitionOverlay(kept->transform());
    world_->EndBuild();
    engine::DontDestroyOnLoad(kept);
    world_->StepFrames(1);
    // Drops the entry for scene 0 loaded above, so the tests see just the loads they cause.
    loaded_.clear();
  }
  void TearDown() override {
    // The callback captures this fixture and the event belongs to the world's scene manager, so it
    // is removed before the world is destroyed.
    world_->sceneManager().sceneLoaded.Remove(loadedSub_);
    world_.reset();
    engine::Time::SetTimeScale(1);
  }
  // 0 means uncovered, and TransitionManager::maskScaleFactor means fully covered.
  float MaskScale() const { return transition_->maskImage->transform()->localScale().x; }

  std::unique_ptr<engine::World> world_;
  // Not owned: the object lives in world_, so the pointer is dead once TearDown resets it.
  TransitionManager* transition_ = nullptr;
  std::vector<int> loaded_;
  engine::SubscriptionId loadedSub_ = 0;
};

TEST_F(SceneChangeTest, StartUpBarWaitsRisesByTheFrameAndLetsTheMenuInFromNinetyPercent) {
  for (float step : {0.1f, 0.5f}) {
    SCOPED_TRACE(step);
    loaded_.clear();
    world_->sceneManager().LoadSceneNow(1);
    SceneLoader* loader = engine::FindObjectOfType<SceneLoader>();
    ASSERT_NE(loader, nullptr);
    engine::ui::Slider* bar = loader->progressSlider.get();
    double t = 0;
    float last = 0;
    bool menu = false;
    while (t < 5 && !menu) {
      world_->Step(step);
      t += step;
      menu = !loaded_.empty() && loaded_.back() == 2;
      // The slider went with the loading scene, so the loop must leave before it reads bar again.
      if (menu) break;
      const float shown = bar->value();
      // The tolerance absorbs rounding in the summed steps. With steps of 0.1 the bar is checked
      // at 0 up to t = 0.9, with steps of 0.5 just at t = 0.5.
      if (t < 1 - 1e-6) {
        EXPECT_EQ(shown, 0) << t;
      }
      // The rise is limited to the frame's own length, 0.1 or 0.5. A bar already at 1 is exempt,
      // since the end may be reached in a jump.
      if (shown < 1) {
        EXPECT_LE(shown - last, step + 1e-5f) << t;
      }
      last = shown;
    }
    EXPECT_TRUE(menu);
    // With steps of 0.5 the first moment that satisfies this is t = 2.0.
    EXPECT_GE(t, 1.9 - 1e-6) << "1 s wait, then 0.9 at 1 per second at the most";
    EXPECT_EQ(engine::FindObjectOfType<SceneLoader>(), nullptr) << "the loading scene is gone";
  }
}

TEST_F(SceneChangeTest, ChangeCoversInHalfASecondLoadsOnceAndUncoversOnRealTime) {
  int notices = 0;
  auto sub = TransitionManager::OnLevelTransitionComplete.Add([&] { ++notices; });
  transition_->ChangeLevel(SCENE_NUM::GAME_SCENE);
  transition_->ChangeLevel(SCENE_NUM::GAME_SCENE);  // a double tap in the same frame
  world_->StepFrames(25, 0.02f);                    // 0.5 s
  EXPECT_FLOAT_EQ(MaskScale(), TransitionManager::maskScaleFactor);
  EXPECT_TRUE(loaded_.empty());
  // Another 0.1 s leaves room for the load itself, which had not happened at full cover.
  world_->StepFrames(5, 0.02f);
  ASSERT_EQ(loaded_, std::vector<int>{3});
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(engine::Time::timeScale(), 0) << "the battle paused";
  // The notice has already come while the uncover still runs, so it marks the loaded scene and not
  // the end of the animation.
  EXPECT_TRUE(transition_->IsChanging());
  // The time scale is 0 by now, so these 0.6 s uncover the screen only if the animation runs on
  // unscaled time.
  world_->StepFrames(30, 0.02f);
  EXPECT_EQ(MaskScale(), 0);
  EXPECT_FALSE(transition_->maskImage->gameObject()->activeSelf());
  EXPECT_FALSE(transition_->IsChanging());
  EXPECT_EQ(loaded_, std::vector<int>{3});
  // The event is static and the callback refers to the local notices, so it must be gone before
  // the test returns.
  TransitionManager::OnLevelTransitionComplete.Remove(sub);
}

// A change asked while another runs is never lost: the scene about to load is already on its
// way, anything else follows the uncover, and stopping every tween of the game changes nothing.
TEST_F(SceneChangeTest, ChangesAskedDuringAChangeFollowItAndSurviveAKillOfAllTweens) {
  transition_->ChangeLevel(SCENE_NUM::GAME_SCENE);
  // 0.2 s in, the cover is still closing and the scene is not loaded.
  world_->StepFrames(10, 0.02f);
  EXPECT_EQ(engine::Tween::KillAll(false), 0) << "the cover is no tween of the game's";
  transition_->ChangeLevel(SCENE_NUM::GAME_SCENE);  // on its way already
  EXPECT_EQ(transition_->queuedChange(), std::nullopt);
  world_->StepFrames(30, 0.02f);
  ASSERT_EQ(loaded_, std::vector<int>{3});
  transition_->ChangeLevel(SCENE_NUM::MAIN_MENU);   // during the uncover
  // There is one place in the queue, so this replaces MAIN_MENU. GAME_SCENE is accepted this time
  // because its load is already over, which makes the ask a restart.
  transition_->ChangeLevel(SCENE_NUM::GAME_SCENE);  // the last ask wins, even the same scene
  EXPECT_EQ(transition_->queuedChange(), SCENE_NUM::GAME_SCENE);
  engine::Tween::KillAll(false);
  world_->StepFrames(30, 0.02f);
  EXPECT_TRUE(transition_->IsChanging()) << "the asked change has begun";
  EXPECT_GT(MaskScale(), 0);
  // 1.2 s is enough for the queued change to cover, load and uncover. The loads are then 3 and 3,
  // with no 2 from the replaced ask.
  world_->StepFrames(60, 0.02f);
  EXPECT_EQ(loaded_, (std::vector<int>{3, 3}));
  EXPECT_FALSE(transition_->IsChanging());
  EXPECT_EQ(MaskScale(), 0);
  EXPECT_FALSE(transition_->maskImage->gameObject()->activeSelf());
}

TEST_F(SceneChangeTest, ChangeAskedWhilePausedStillGoesThrough) {
  engine::Time::SetTimeScale(0);  // a restart from the open shop
  transition_->ChangeLevel(SCENE_NUM::MAIN_MENU);
  world_->StepFrames(40, 0.02f);
  EXPECT_EQ(loaded_, std::vector<int>{2});
}

TEST_F(SceneChangeTest, SecondManagerGoesAwayAndUnknownSceneIsRefused) {
  world_->BeginBuild();
  // A Ref turns false once its object is destroyed, which a raw pointer could not show. The frame
  // stepped below gives the second manager time to go.
  engine::Ref<TransitionManager> second = BuildTransitionOverlay(nullptr);
  world_->EndBuild();
  world_->StepFrames(1);
  EXPECT_EQ(TransitionManager::GetInstance(), transition_);
  EXPECT_FALSE(second);
  // 9 is none of the scenes registered in SetUp, and the refusal must leave no change running.
  transition_->ChangeLevel(static_cast<SCENE_NUM>(9));
  EXPECT_FALSE(transition_->IsChanging());
}

}  // namespace
