#pragma once
// Starts the font engine once for the text tests and opens the system fonts per test.
#include <gtest/gtest.h>

#include <memory>

#include "engine/text/font_library.h"
#include "engine/text/text_system.h"

namespace engine {

class SystemFonts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(TextSystem::Init()); }
  void SetUp() override { fonts_ = std::make_unique<FontLibrary>(FontPaths::SystemDefaults()); }
  FontLibrary& fonts() { return *fonts_; }

 private:
  std::unique_ptr<FontLibrary> fonts_;
};

}  // namespace engine
