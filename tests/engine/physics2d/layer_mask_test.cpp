/*
 * Checks how LayerMask turns layer names into numbers and bit masks, and how it refuses bad input.
 * The names are static state, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/physics2d/layer_mask.h"

using namespace engine;

namespace {

struct LayerMaskTest : ::testing::Test {
  void SetUp() override {
    LayerMask::ResetLayerNames();
    LayerMask::SetLayerName(8, "Enemy");
    LayerMask::SetLayerName(9, "Troop");
    LayerMask::SetLayerName(31, "UI");
  }
  void TearDown() override { LayerMask::ResetLayerNames(); }
};

TEST_F(LayerMaskTest, NamesAndMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 31);
  EXPECT_EQ(LayerMask::NameToLayer("Cart"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "unnamed layers are not found by an empty name";
  EXPECT_EQ(LayerMask::LayerToName(9), "Troop");
  EXPECT_EQ(LayerMask::LayerToName(40), "");

  int mask = LayerMask::GetMask({"Enemy", "UI"});
  // Layer 31 is the sign bit of an int, so the mask is negative and is compared as unsigned.
  EXPECT_EQ(static_cast<unsigned>(mask), (1u << 8) | (1u << 31));
  LayerMask m(mask);
  EXPECT_TRUE(m.Contains(8));
  EXPECT_TRUE(m.Contains(31));
  EXPECT_FALSE(m.Contains(9));
  // Shifting by 32 or -1 is undefined, so Contains must check the range first.
  EXPECT_FALSE(m.Contains(32));
  EXPECT_FALSE(m.Contains(-1));
}

TEST_F(LayerMaskTest, BadNamesAndLayersAreRefusedWithOneLine) {
  LogCapture log;
  // The unknown name is skipped and the known one keeps its bit.
  EXPECT_EQ(LayerMask::GetMask({"Enemy", "Nope"}), 1 << 8);
  EXPECT_EQ(log.Count("Nope"), 1u);

  LayerMask::SetLayerName(32, "Far");
  EXPECT_EQ(LayerMask::NameToLayer("Far"), -1);
  // One name, one layer: a second layer cannot take a name already given.
  LayerMask::SetLayerName(10, "Enemy");
  EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 8);
  EXPECT_EQ(LayerMask::LayerToName(10), "");
  // One line each for the unknown name, layer 32 and the taken name; the failed lookups add none.
  EXPECT_EQ(log.lines().size(), 3u);
}

}  // namespace
