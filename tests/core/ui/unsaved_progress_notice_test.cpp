// A save file that cannot be opened (a folder stands in its place) leaves its record on defaults
// and its file alone; the player is told so once per run, by toast, as soon as a scene has a
// toast service. With every file readable nothing is said.
#include "core/ui/unsaved_progress_notice.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/game_manager.h"
#include "core/ui/toast_message_manager.h"
#include "core/ui/ui_builders.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "tests/fixtures/test_folder.h"

namespace fs = std::filesystem;

namespace {

class UnsavedProgressNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = hubline::testing::FreshFolder("notice");
    engine::Application::SetPersistentDataPath(dir_.string());
    if (!engine::SpriteLibrary::Shared().Contains("ui_panel"))
      engine::SpriteLibrary::Shared().LoadTable(engine::Application::contentPath() +
                                                "/sprites.json");
    world_.sceneManager().RegisterScene(1, "Scene", [](engine::Scene&) {});
    world_.sceneManager().LoadSceneNow(1);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The run's kept holder of the records, with the notice beside it.
  GameManager* StartRun() {
    world_.BeginBuild();
    engine::GameObject* kept = engine::GameObject::Create("Managers");
    auto* gm = kept->AddComponent<GameManager>();
    gm->isDebug = false;
    kept->AddComponent<UnsavedProgressNotice>();
    world_.EndBuild();
    engine::DontDestroyOnLoad(kept);
    world_.StepFrames(2);
    return gm;
  }
  // A new scene with its toast service, as the menu and the battle have.
  ToastMessageManager* SceneWithToasts() {
    world_.sceneManager().LoadSceneNow(1);
    world_.BeginBuild();
    ToastMessageManager* toast = BuildToastMessageManager(
        engine::GameObject::CreateWith<engine::ui::RectTransform>("Canvas")->transform());
    world_.EndBuild();
    world_.StepFrames(2);
    return toast;
  }
  static bool Showing(const ToastMessageManager* toast) {
    return toast->holderRect->gameObject()->activeSelf() &&
           toast->toastMessageText->text() == UnsavedProgressNotice::kMessage;
  }

  engine::World world_;
  fs::path dir_;
};

TEST_F(UnsavedProgressNoticeTest, AFolderInPlaceOfASaveIsToldOnceAndNeverWrittenOver) {
  const fs::path player = dir_.string() + SaveLoadManager::FileName(SaveFile::Player);
  fs::create_directory(player);
  engine::LogCapture log;
  GameManager* gm = StartRun();
  EXPECT_FALSE(gm->CanSaveProgress());
  EXPECT_TRUE(log.Contains(player.string()));
  world_.StepFrames(30);  // no toast service yet: nothing to say it with, and no fault

  ToastMessageManager* first = SceneWithToasts();
  EXPECT_TRUE(Showing(first));
  world_.StepSeconds(UnsavedProgressNotice::kSeconds + 0.5f);
  EXPECT_FALSE(first->holderRect->gameObject()->activeSelf());

  gm->SetHeroLevel(0, 3);  // a change to the record that cannot be saved
  gm->SaveChangedRecords();
  EXPECT_TRUE(fs::is_directory(player)) << "the file left alone";

  ToastMessageManager* second = SceneWithToasts();  // the next scene
  world_.StepFrames(30);
  EXPECT_FALSE(second->holderRect->gameObject()->activeSelf()) << "said once a run";
}

TEST_F(UnsavedProgressNoticeTest, ReadableSavesSayNothing) {
  GameManager* gm = StartRun();
  EXPECT_TRUE(gm->CanSaveProgress());
  ToastMessageManager* toast = SceneWithToasts();
  world_.StepFrames(30);
  EXPECT_FALSE(toast->holderRect->gameObject()->activeSelf());
}

}  // namespace
