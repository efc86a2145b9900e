/*
 * Runs sprite colour, material colour and camera size tweens in one world, checks them halfway and
 * past the end, then destroys the sprite's object under a running fade.
 */
#include "engine/render/render_tweens.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"

using namespace engine;

namespace {

TEST(RenderTweens, SpriteColourMaterialTintAndCameraSize) {
  World world;
  auto* go = GameObject::Create("s");
  auto* sprite = go->AddComponent<SpriteRenderer>();
  auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
  cam->orthographicSize = 5;
  RenderTween::SpriteColor(sprite, Color(1, 0, 0, 1), 1.0f).SetEase(Ease::Linear);
  RenderTween::MaterialColor(sprite, "_TintColor", Color(0, 0, 0, 1), 1.0f).SetEase(Ease::Linear);
  RenderTween::OrthoSize(cam, 7, 1.0f).SetEase(Ease::Linear);
  // Halfway through the 1 s tweens the size has gone from 5 to 6. The tolerances allow one 0.05 s
  // step of error.
  world.StepSeconds(0.5f, 0.05f);
  EXPECT_NEAR(sprite->color.g, 0.5f, 0.06f);
  EXPECT_NEAR(sprite->material()->GetColor("_TintColor").r, 0.5f, 0.06f);
  EXPECT_NEAR(cam->orthographicSize, 6.0f, 0.12f);
  // Now 1.1 s in total, past the end, so the end values compare exactly.
  world.StepSeconds(0.6f, 0.05f);
  EXPECT_EQ(sprite->color, Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(cam->orthographicSize, 7.0f);
  // A destroyed sprite ends its tweens quietly.
  RenderTween::Fade(sprite, 0, 1.0f);
  Destroy(go);
  world.StepSeconds(0.2f);
}

}  // namespace
