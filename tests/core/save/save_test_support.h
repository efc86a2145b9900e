#pragma once
// Helpers for the save tests: a private data folder and byte spelling of expected streams.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/application.h"
#include "tests/fixtures/test_folder.h"

// Points the persistent data folder at a fresh temporary folder for one test.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = hubline::testing::FreshFolder("save").string();
    previous_ = engine::Application::persistentDataPath();
    engine::Application::SetPersistentDataPath(folder_);
  }
  void TearDown() override {
    engine::Application::SetPersistentDataPath(previous_);
    std::filesystem::remove_all(folder_);
  }
  std::string folder_;
  std::string previous_;
};

// Spells a stream the way the format describes it.
struct Bytes {
  std::vector<uint8_t> b;
  Bytes& u8(std::initializer_list<uint8_t> v) {
    b.insert(b.end(), v);
    return *this;
  }
  Bytes& i32(int32_t v) {
    for (int i = 0; i < 4; ++i)
      b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  Bytes& f32(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return i32(static_cast<int32_t>(u));
  }
  Bytes& str(const std::string& s) {  // single-byte length prefix: short strings only
    b.push_back(static_cast<uint8_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
};
