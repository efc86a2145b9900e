/*
 * Checks how a camera with an orthographic size converts points between world, screen and
 * viewport, where its frustum planes lie, and how active cameras are listed and the main one
 * chosen. The tests share a fixture that puts a tagged camera at (2, 3, -10) before a 1080 by 1920
 * screen, and the expected numbers follow from that set-up. Tests then move the viewport, turn the
 * camera or add others, so those changes must stay within one test.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/base/application.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Compares part by part with an absolute tolerance, for pixels and world units alike. The checks
// are non-fatal, so a mismatch in x still lets y and z be reported.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::SetScreenSize(1080, 1920);
    auto* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition({2, 3, -10});
    camera = go->AddComponent<Camera>();
    // Half the visible height in world units: 16 units over 1920 pixels give 120 pixels a unit,
    // and 1080 / 120 makes the view 9 units wide. Around (2, 3) it spans x -2.5 to 6.5 and y -5 to
    // 11.
    camera->orthographicSize = 8;
  }
  // gtest builds the fixture afresh for each test, so this world exists before SetUp creates
  // objects.
  World world;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, WorldAndScreenConvertBothWays) {
  EXPECT_FLOAT_EQ(camera->aspect(), 1080.0f / 1920.0f);
  EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 120);
  // The camera's own position is the screen centre; z is the distance in front.
  ExpectNear(camera->WorldToScreenPoint({2, 3, 0}), {540, 960, 10});
  ExpectNear(camera->WorldToScreenPoint({2, 11, 0}), {540, 1920, 10});  // top edge
  ExpectNear(camera->WorldToScreenPoint({-2.5f, -5, 0}), {0, 0, 10});   // bottom-left
  // Two opposite corners and an off-centre point; the last has depth 3, so z must survive the
  // round trip too.
  for (Vector3 p : {Vector3{0, 0, 10}, Vector3{1080, 1920, 10}, Vector3{123, 456, 3}}) {
    ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(p)), p);
  }
  ExpectNear(camera->ScreenToWorldPoint({540, 960, 10}), {2, 3, 0});
  ExpectNear(camera->WorldToViewportPoint({2, 11, 0}), {0.5f, 1, 10});
  ExpectNear(camera->ViewportToWorldPoint({0, 0, 10}), {-2.5f, -5, 0});
}

TEST_F(CameraTest, ViewportRectAndTurnedCameraAreFollowed) {
  camera->rect = {0.5f, 0, 0.5f, 1};  // right half of the screen
  // The viewport starts at pixel 540 and is 540 wide, so its centre is 540 + 270 = 810.
  ExpectNear(camera->WorldToScreenPoint({2, 3, 0}), {810, 960, 10});
  camera->rect = {0, 0, 1, 1};
  camera->transform()->SetEulerAngles({0, 0, 90});  // screen up is world -x
  const Vector3 s = camera->WorldToScreenPoint({2 - 8, 3, 0});
  ExpectNear(s, {540, 1920, 10});
  ExpectNear(camera->ScreenToWorldPoint(s), {-6, 3, 0});
}

TEST_F(CameraTest, FrustumPlanesFaceInwardAndSitOnTheViewEdges) {
  const auto planes = camera->CalculateFrustumPlanes();
  const float halfW = 8 * camera->aspect();
  // Order: left, right, bottom, top, near, far.
  EXPECT_NEAR(planes[0].GetDistanceToPoint({2 - halfW, 3, 0}), 0, 1e-4);
  EXPECT_NEAR(planes[1].GetDistanceToPoint({2 + halfW, 3, 0}), 0, 1e-4);
  EXPECT_NEAR(planes[2].GetDistanceToPoint({2, -5, 0}), 0, 1e-4);
  EXPECT_NEAR(planes[3].GetDistanceToPoint({2, 11, 0}), 0, 1e-4);
  // Near and far count from the camera's z of -10: 0.3 ahead is -9.7 and 1000 ahead is 990. The
  // far check is looser because floats of that size are coarser.
  EXPECT_NEAR(planes[4].GetDistanceToPoint({2, 3, -10 + 0.3f}), 0, 1e-4);
  EXPECT_NEAR(planes[5].GetDistanceToPoint({2, 3, 990}), 0, 1e-3);
  for (const Plane& p : planes) EXPECT_GT(p.GetDistanceToPoint({2, 3, 0}), 0);
  EXPECT_LT(planes[1].GetDistanceToPoint({2 + halfW + 1, 3, 0}), 0);
  EXPECT_LT(planes[4].GetDistanceToPoint({2, 3, -20}), 0);
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCameraOfLowestDepth) {
  auto* other = GameObject::Create("Other")->AddComponent<Camera>();
  other->gameObject()->tag = "MainCamera";
  other->depth = -1;
  EXPECT_EQ(Camera::main(), other);
  other->SetEnabled(false);
  EXPECT_EQ(Camera::main(), camera);
  camera->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Both tagged cameras are out by now, one disabled and one on an inactive object, so this one is
  // listed yet not taken as main.
  auto* untagged = GameObject::Create("UI")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras().size(), 1u);
  EXPECT_EQ(Camera::allCameras()[0], untagged);
}

// Cameras of one depth come in the order they were made, also when one made early wakes late;
// a destroyed camera is gone at once.
TEST_F(CameraTest, AllCamerasKeepMakingOrderWithinADepth) {
  GameObject* sleeper = GameObject::Create("sleeper");
  sleeper->SetActive(false);
  auto* early = sleeper->AddComponent<Camera>();  // made second, awake last
  auto* late = GameObject::Create("late")->AddComponent<Camera>();
  auto* front = GameObject::Create("front")->AddComponent<Camera>();
  front->depth = -5;
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{front, camera, late}));
  sleeper->SetActive(true);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{front, camera, early, late}));
  Destroy(camera->gameObject());
  // No step has run since Destroy, so the list must drop the camera without waiting for one.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{front, early, late}));
  world.Step(0.016f);
  // Destroys just the component, not its object.
  Destroy(early);
  world.Step(0.016f);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{front, late}));
}

}  // namespace
}  // namespace engine
