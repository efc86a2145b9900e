#pragma once
// The storage tests' fixture: the data folder points at a fresh scratch folder for one test and
// the preference store is read from there, both put back afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/application.h"
#include "engine/storage/preference_store.h"
#include "tests/fixtures/test_folder.h"

class StorageFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = hubline::testing::FreshFolder("storage").string();
    previous_ = engine::Application::persistentDataPath();
    engine::Application::SetPersistentDataPath(folder_);
    engine::PreferenceStore::Reload();
  }
  void TearDown() override {
    engine::Application::SetPersistentDataPath(previous_);
    engine::PreferenceStore::Reload();
    std::filesystem::remove_all(folder_);
  }
  std::string folder_, previous_;
};
