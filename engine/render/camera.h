#pragma once
// An orthographic camera: what part of the world shows on which part of the screen.
// Screen points are pixels from the bottom-left; viewport points are 0..1 of the camera's
// rectangle; a point's z is its distance in front of the camera.
#include <array>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/rect.h"
#include "engine/scene/component.h"

namespace engine {

// dot(normal, p) + distance >= 0 on the inner side.
struct Plane {
  Vector3 normal;
  float distance = 0;
  float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
};

enum class CameraClearFlags { SolidColor, Nothing };

class Camera : public Component {
 public:
  // The first enabled camera tagged "MainCamera" (lowest depth wins), or null.
  static Camera* main();
  // Every enabled camera, by depth (then creation).
  static std::vector<Camera*> allCameras();

  float orthographicSize = 5;  // half the view's height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  Color backgroundColor = Color::FromBytes(49, 77, 121);
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  int cullingMask = -1;   // object layers drawn, one bit each
  Rect rect{0, 0, 1, 1};  // part of the screen, 0..1

  // Width over height; follows the screen unless set.
  float aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_ = 0; }
  Rect pixelRect() const;
  int pixelWidth() const { return static_cast<int>(pixelRect().width); }
  int pixelHeight() const { return static_cast<int>(pixelRect().height); }
  // Screen pixels per world unit.
  float pixelsPerUnit() const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;

  // World to camera space (no scale) and world to screen pixels (z = distance).
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 worldToScreenMatrix() const;
  // The world area the camera sees at its plane (x/y extent), for culling.
  Rect visibleWorldRect() const;

  // Left, right, bottom, top, near, far; normals point inward.
  std::array<Plane, 6> CalculateFrustumPlanes() const;

  ~Camera() override;
  void Awake() override;
  void OnDestroy() override;
  int creationIndex() const { return creationIndex_; }

 private:
  float aspect_ = 0;
  int creationIndex_ = 0;
};

}  // namespace engine
