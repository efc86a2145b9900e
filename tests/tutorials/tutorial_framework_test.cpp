// The tutorial framework with stand-in tutorials: which tutorials initialise in which scene,
// when the gameplay tutorial is saved, the shared flag bits, the order of record and announce,
// the showcase signal counted once, and the hand pulse on real time while the game is paused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "battle/ui/gameplay_ui_controller.h"
#include "core/game_manager.h"
#include "core/ui/ui_manager.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "tests/fixtures/test_folder.h"
#include "tutorials/hand_animation.h"
#include "tutorials/tutorial.h"
#include "tutorials/tutorial_manager.h"

namespace {

class FakeTutorial : public Tutorial {
 public:
  int inits = 0;
  void InitTutorial() override { ++inits; }
};

class TutorialFrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = hubline::testing::FreshFolder("tutorial");
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::Application::SetPersistentDataPath(dir_.string());
    world_.reset();
    world_ = std::make_unique<engine::World>();
    world_->sceneManager().RegisterScene(0, "Test", [](engine::Scene&) {});
    world_->sceneManager().LoadSceneNow(0);
    world_->BeginBuild();
    gm_ = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm_->isDebug = false;
    world_->EndBuild();
    world_->StepFrames(1);
  }
  void TearDown() override {
    world_.reset();
    engine::Time::SetTimeScale(1);
    std::filesystem::remove_all(dir_);
  }

  // A scene with its UI root (the battle's, or a plain one as in the menu) and a manager with
  // one tutorial per index, in that hierarchy order; `inactive` ones are switched off.
  std::vector<FakeTutorial*> Scene(const std::vector<int>& indices, bool battle = true,
                                   const std::vector<int>& inactive = {}) {
    world_->BeginBuild();
    engine::GameObject::Create("UiManager")->AddComponent<UiManager>();
    engine::GameObject* root = engine::GameObject::Create("UiRoot");
    if (battle)
      root->AddComponent<GameplayUiController>();
    else
      root->AddComponent<UiController>();
    engine::GameObject* managerObj = engine::GameObject::Create("Tutorials");
    manager_ = managerObj->AddComponent<TutorialManager>();
    std::vector<FakeTutorial*> out;
    for (int ind : indices) {
      engine::GameObject* go = engine::GameObject::Create(
          std::string("T").append(std::to_string(ind)), managerObj->transform());
      auto* t = go->AddComponent<FakeTutorial>();
      t->TutorialInd = ind;
      if (std::find(inactive.begin(), inactive.end(), ind) != inactive.end()) go->SetActive(false);
      out.push_back(t);
    }
    world_->EndBuild();
    world_->StepFrames(2);
    return out;
  }

  std::filesystem::path dir_;
  std::unique_ptr<engine::World> world_;
  GameManager* gm_ = nullptr;
  TutorialManager* manager_ = nullptr;
};

TEST_F(TutorialFrameworkTest, GameplayFlagIsSavedExactlyWhenTheLastInHierarchyOrderEnds) {
  struct Case {
    std::vector<int> hierarchy;
    std::vector<int> endOrder;  // positions in the hierarchy
  };
  const Case cases[] = {
      {{2, 3, 4}, {0, 1, 2}},
      {{2, 3, 4}, {2, 0, 1}},
      {{4, 2, 3}, {0, 1, 2}},
      {{4, 2, 3}, {2, 1, 0}},
      {{7}, {0}},
  };
  for (const Case& c : cases) {
    SetUp();
    std::vector<FakeTutorial*> tutorials = Scene(c.hierarchy);
    ASSERT_EQ(manager_->lastTutorialInd(), c.hierarchy.back());
    for (size_t k = 0; k < c.endOrder.size(); ++k) {
      FakeTutorial* t = tutorials[static_cast<size_t>(c.endOrder[k])];
      t->EndTutorial();
      const bool last = c.endOrder[k] == static_cast<int>(c.hierarchy.size()) - 1;
      EXPECT_TRUE(t->IsTutorialShowed());
      // Saved at the last one's end and only then; ends before it are remembered unsaved.
      const bool savedExpected =
          last || std::any_of(c.endOrder.begin(), c.endOrder.begin() + static_cast<long>(k),
                              [&](int p) { return p == static_cast<int>(c.hierarchy.size()) - 1; });
      EXPECT_EQ(gm_->GetPlayerData().isGameplayTutorialFinished, savedExpected)
          << "hierarchy of " << c.hierarchy.size() << ", end " << k;
    }
    TearDown();
  }
}

TEST_F(TutorialFrameworkTest, WhichTutorialsInitialise) {
  // A battle scene: battle tutorials at once, menu ones wait for the showcases; an inactive
  // one is neither counted nor started.
  std::vector<FakeTutorial*> t = Scene({0, 2, 3, 5}, true, {5});
  EXPECT_EQ(t[0]->inits, 0);
  EXPECT_EQ(t[1]->inits, 1);
  EXPECT_EQ(t[2]->inits, 1);
  EXPECT_EQ(t[3]->inits, 0);
  EXPECT_EQ(manager_->lastTutorialInd(), 3);
  TearDown();

  // The player beyond world 0: no battle tutorial initialises, flag or no flag.
  SetUp();
  gm_->GetPlayerData().currentWorldId = 1;
  t = Scene({2, 3});
  EXPECT_EQ(t[0]->inits + t[1]->inits, 0);
  TearDown();

  // A scene whose UI root is not the battle's: battle tutorials stay idle; menu tutorials start
  // on the first showcase signal, in the order they subscribed, and a second signal starts
  // nothing.
  SetUp();
  t = Scene({0, 1, 2}, /*battle=*/false);
  EXPECT_EQ(t[0]->inits + t[1]->inits + t[2]->inits, 0);
  int raised = 0;
  manager_->OnMainMenuReadyForTutorial.Add([&] { ++raised; });
  TutorialManager::OnShowcaseFinished.Invoke();
  EXPECT_EQ(t[0]->inits, 1);
  EXPECT_EQ(t[1]->inits, 1);
  TutorialManager::OnShowcaseFinished.Invoke();
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(t[0]->inits + t[1]->inits + t[2]->inits, 2);
  // A menu tutorial's end is saved at once.
  t[1]->EndTutorial();
  EXPECT_TRUE(gm_->IsTutorialFinished(1));
  EXPECT_FALSE(gm_->IsTutorialFinished(0));
}

TEST_F(TutorialFrameworkTest, AManagerWithoutTutorialsLogsOnceAndNeverSaves) {
  engine::LogCapture log;
  std::vector<FakeTutorial*> t = Scene({2}, true, {2});
  EXPECT_EQ(log.Count("has no active tutorial"), 1u);
  EXPECT_FALSE(manager_->lastTutorialInd().has_value());
  manager_->SetTutorialAsShowed(2);
  manager_->SetTutorialAsShowed(0);  // would read as index 0 with a default of 0
  EXPECT_FALSE(gm_->GetPlayerData().isGameplayTutorialFinished);
  EXPECT_TRUE(manager_->IsTutorialShowed(2));
}

TEST_F(TutorialFrameworkTest, IndicesThirtyTwoApartShareABit) {
  EXPECT_EQ(TutorialManager::FlagBit(2), TutorialManager::FlagBit(34));
  EXPECT_EQ(TutorialManager::FlagBit(33), TutorialManager::FlagBit(1));
  EXPECT_EQ(TutorialManager::FlagBit(31), 1u << 31);  // no signed overflow at the top bit
  EXPECT_EQ(TutorialManager::FlagBit(-1), 1u << 31);
  std::vector<FakeTutorial*> t = Scene({2, 34, 5});
  t[0]->EndTutorial();
  EXPECT_TRUE(t[1]->IsTutorialShowed());
  EXPECT_FALSE(t[2]->IsTutorialShowed());
  EXPECT_EQ(manager_->showedGameplayTutorialFlags(), 1u << 2);
  // The saved menu bits: 33 reads bit 1.
  gm_->SetTutorialAsFinished(1);
  EXPECT_TRUE(gm_->IsTutorialFinished(33));
  gm_->SetTutorialAsFinished(31);
  EXPECT_TRUE(gm_->IsTutorialFinished(63));
  EXPECT_LT(gm_->GetPlayerData().showedTutorialFlags, 0);  // bit 31 kept in the int32 record
}

TEST_F(TutorialFrameworkTest, AnEndIsRecordedBeforeItIsAnnounced) {
  std::vector<FakeTutorial*> t = Scene({2, 3});
  t[1]->dependentTut = t[0];
  bool showedInside = false;
  Tutorial* announced = nullptr;
  const engine::SubscriptionId sub = Tutorial::OnEndTutorial.Add([&](Tutorial* ended) {
    announced = ended;
    showedInside = t[1]->dependentTut->IsTutorialShowed();
  });
  t[0]->StartTutorial();
  EXPECT_TRUE(t[0]->isTutorialStarted());
  t[0]->EndTutorial();
  Tutorial::OnEndTutorial.Remove(sub);
  EXPECT_EQ(announced, t[0]);
  EXPECT_TRUE(showedInside);
  EXPECT_FALSE(t[0]->isTutorialStarted());
}

TEST_F(TutorialFrameworkTest, HandPulseRunsOnRealTimeWhileTheGameIsPaused) {
  engine::GameObject* hand = engine::GameObject::Create("Hand");
  hand->transform()->SetLocalScale({0, 0, 0});
  engine::Time::SetTimeScale(0);
  const float gameTime = engine::Time::time();
  engine::SequenceHandle pulse = HandAnimation::StartPulse(hand->transform());
  auto scaleAt = [&](float seconds) {
    world_->StepSeconds(seconds);
    return hand->transform()->localScale().x;
  };
  EXPECT_FLOAT_EQ(hand->transform()->localScale().x, 1);
  EXPECT_NEAR(scaleAt(0.95f), 1, 1e-4);       // 0.95 s: still
  EXPECT_NEAR(scaleAt(0.25f), 0.8f, 0.01f);   // 1.2 s: in
  EXPECT_NEAR(scaleAt(0.2f), 1, 0.01f);       // 1.4 s: out again
  EXPECT_NEAR(scaleAt(0.8f), 1, 0.01f);       // 2.2 s: still, the second round
  EXPECT_NEAR(scaleAt(0.4f), 0.8f, 0.02f);    // 2.6 s
  EXPECT_EQ(engine::Time::time(), gameTime);  // the game clock never moved
  HandAnimation::StopPulse(pulse, hand->transform());
  EXPECT_FALSE(pulse.IsActive());
  EXPECT_NEAR(scaleAt(0.25f), 0, 1e-4);
}

}  // namespace
