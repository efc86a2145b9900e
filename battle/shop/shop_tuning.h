#pragma once
// The card shop's authored values (content/battle/shop.json): the weights of its offer rules and
// the camera zoom while it is open.
#include <string>

#include "engine/math/vector.h"

struct ShopTuning {
  float regularPriority_AddUnit = 0.5f;
  int targetCartCount_AddCart = 2;
  float regularPriority_AddCart = 0.3f;
  float priorityOnReachingTarget_AddCart = 0.05f;
  float firstItemCanBePickedInWaveInd_AddCartPusher = 1;
  float regularPriority_AddCartPusher = 0.25f;
  float firstItemCanBePickedInWaveInd_RemoveUnit = 3;
  float regularPriority_RemoveUnit = 0.08f;
  float firstItemCanBePickedInWaveInd_SwapUnit = 3;
  float regularPriority_SwapUnit = 0.08f;
  float regularPriority_AddOutpost = 0.2f;
  // The zoom, relative to the level's fitted view (each level frames its own field): the
  // zoomed-out camera is the fitted one; zoomed in, its orthographic size is multiplied by
  // `zoomInCamSizeFactor` and it moves by `zoomInOffset` times the fitted size.
  float zoomInCamSizeFactor = 1.0f;
  engine::Vector2 zoomInOffset{0, 0};
};

// A bad file gives one error line naming file, field and problem, and the defaults.
ShopTuning LoadShopTuning(const std::string& path);
ShopTuning LoadShippedShopTuning();
