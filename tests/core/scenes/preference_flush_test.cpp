#include "core/scenes/preference_flush.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/storage/preference_store.h"
#include "tests/fixtures/test_folder.h"

using namespace engine;

namespace {

// A marker set without a save reaches the file at the next change of scene: a kill after it
// (the store read again from the file) still finds it.
TEST(PreferenceFlush, AChangeOfSceneWritesMarkersSetWithoutASave) {
  const auto dir = hubline::testing::FreshFolder("pref-flush");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  Application::SetPersistentDataPath(dir.string());
  PreferenceStore::Reload();
  World world;
  world.sceneManager().RegisterScene(0, "a", [](Scene&) { GameObject::Create("A"); });
  world.sceneManager().RegisterScene(1, "b", [](Scene&) { GameObject::Create("B"); });
  SavePreferencesOnSceneChange(world.sceneManager());
  world.sceneManager().LoadSceneNow(0);

  PreferenceStore::SetInt("alreadyShowed 3", 1);
  PreferenceStore::Reload();  // a kill now: the marker was never written
  EXPECT_FALSE(PreferenceStore::HasKey("alreadyShowed 3"));

  PreferenceStore::SetInt("alreadyShowed 3", 1);
  world.sceneManager().LoadScene(1);
  world.Step(1.0f / 60);
  PreferenceStore::Reload();
  EXPECT_EQ(PreferenceStore::GetInt("alreadyShowed 3"), 1);

  PreferenceStore::SetInt("Current Mission", 2);
  EXPECT_TRUE(SavePreferences());  // the quit
  PreferenceStore::Reload();
  EXPECT_EQ(PreferenceStore::GetInt("Current Mission"), 2);
  std::filesystem::remove_all(dir);
}

}  // namespace
