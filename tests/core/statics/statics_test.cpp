/*
 * Checks the number formatting, the screen-shape queries and the skill type conversions of Statics
 * against expected values. The screen tests write to the application's shared screen size, so
 * their fixture saves it before each test and puts it back afterwards. The other tests need no
 * set-up.
 */
#include "core/statics/statics.h"

#include <gtest/gtest.h>

#include "engine/base/application.h"

namespace {

// The unit and the number of decimals follow the value before rounding: 999999 stays in k and
// gives 1000k, and 99999 rounds at two decimals to 100k, while 123456 gets one decimal, 123.5k.
// Negative numbers are grouped but not shortened.
TEST(StaticsFormatNumber, CompactCounterTexts) {
  const struct {
    int64_t num;
    const char* text;
  } cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {9999, "9,999"},
      {10000, "10k"},
      {10005, "10.01k"},  // 10.005 is just below the half in binary; the 15-digit step lifts it
      {12345, "12.35k"},
      {10100, "10.1k"},
      {99999, "100k"},
      {100000, "100k"},
      {123456, "123.5k"},
      {100050, "100.1k"},
      {999999, "1000k"},
      {1000000, "1M"},
      {1234567, "1.23M"},
      {1005000, "1.01M"},
      {99999999, "100M"},
      {100000000, "100M"},
      {123456789, "123.5M"},
      {9223372036854775807, "9223372036854.8M"},
      {-5000, "-5,000"},
      {-20000, "-20,000"},
      {-1234567, "-1,234,567"},
      {INT64_MIN, "-9,223,372,036,854,775,808"},
  };
  for (const auto& c : cases) EXPECT_EQ(Statics::FormatNumber(c.num), c.text) << c.num;
}

class StaticsScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    width_ = engine::Application::screenWidth();
    height_ = engine::Application::screenHeight();
  }
  void TearDown() override { engine::Application::SetScreenSize(width_, height_); }
  int width_ = 0, height_ = 0;
};

TEST_F(StaticsScreenTest, AspectRatioAndTabletTestInEitherOrientation) {
  const struct {
    int w, h;
    float ratio;
    bool tab;
  } cases[] = {
      {1080, 1920, 1.7777778f, false},
      {1536, 2048, 1.3333334f, true},
      {1600, 2560, 1.6f, true},
      {1000, 1000, 1.0f, true},
  };
  for (const auto& c : cases) {
    for (bool landscape : {false, true}) {
      // Either order of the sides must give the same answers: 1080x1920 and 1920x1080 both have
      // ratio 1920/1080 = 1.7777778, width 1920 and height 1080.
      engine::Application::SetScreenSize(landscape ? c.h : c.w, landscape ? c.w : c.h);
      EXPECT_FLOAT_EQ(Statics::GetAspectRatio(), c.ratio) << c.w << "x" << c.h;
      EXPECT_EQ(Statics::IsTab(), c.tab) << c.w << "x" << c.h;
      EXPECT_EQ(Statics::GetWidth(), static_cast<float>(std::max(c.w, c.h)));
      EXPECT_EQ(Statics::GetHeight(), static_cast<float>(std::min(c.w, c.h)));
    }
  }
}

TEST(StaticsSkillKinds, EveryValueButHubCartAndUtilityIsATroop) {
  for (int v = -1; v <= 20; ++v) {
    // Just 12, 13 and 14 are not troops; starting at -1 pins down that a negative value counts as
    // one.
    bool expected = v < 12 || v > 14;
    EXPECT_EQ(Statics::IsTroopType(static_cast<SkillType>(v)), expected) << v;
  }
  EXPECT_EQ(Statics::ToUnitType(SkillType::ICE_WIZARD), UNIT_TYPE::ICE_WIZARD);
  EXPECT_EQ(Statics::ToUnitType(static_cast<SkillType>(11)), UNIT_TYPE::SPEAR_THROWER);
}

}  // namespace
