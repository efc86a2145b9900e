/*
 * Turns Android touches into movement and uniform scaling of the content root. Each frame Update
 * sends one touch to Pan and two to Pinch; other counts do nothing. Pan keeps its last position
 * and a panning flag between frames, Pinch clears that flag, and both end by clamping the
 * position.
 */
#include "core/periphery/zoom_and_pan_handler.h"

#include <algorithm>

#include "engine/base/application.h"
#include "engine/input/input.h"

using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

void ZoomAndPanHandler::Update() {
  if (engine::Application::platform() != engine::RuntimePlatform::Android) return;
  if (!contentRoot || !cam) return;
  const int count = engine::Input::touchCount();
  if (count == 1) {
    Pan(engine::Input::GetTouch(0));
  } else if (count == 2) {
    Pinch(engine::Input::GetTouch(0), engine::Input::GetTouch(1));
  }
}

void ZoomAndPanHandler::Pan(const Touch& touch) {
  if (touch.phase == TouchPhase::Began) {
    lastPanPosition = touch.position;
    isPanning = true;
    return;
  }
  // After a pinch the remaining finger sends no new Began, so its moves are ignored; otherwise the
  // content would jump from the stale lastPanPosition.
  if (touch.phase != TouchPhase::Moved || !isPanning) return;
  const Vector3 a = cam->ScreenToWorldPoint({lastPanPosition.x, lastPanPosition.y, 0});
  const Vector3 b = cam->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
  // b - a: the point under the finger stays under the finger.
  Vector3 position = contentRoot->position();
  position.x += b.x - a.x;
  position.y += b.y - a.y;
  contentRoot->SetPosition(position);
  lastPanPosition = touch.position;
  ClampPosition();
}

void ZoomAndPanHandler::Pinch(const Touch& first, const Touch& second) {
  // A lifted second finger leaves a pan that must begin again.
  isPanning = false;
  const Vector2 firstBefore = first.position - first.deltaPosition;
  const Vector2 secondBefore = second.position - second.deltaPosition;
  const float before = engine::Vector2::Distance(firstBefore, secondBefore);
  const float now = engine::Vector2::Distance(first.position, second.position);
  // Fingers going from 200 to 250 pixels apart at speed 0.01 add 0.5, so scale 1 becomes 1.5.
  const float scale =
      std::clamp(contentRoot->localScale().x + (now - before) * zoomSpeedTouch, minScale, maxScale);
  contentRoot->SetLocalScale({scale, scale, scale});
  ClampPosition();
}

void ZoomAndPanHandler::ClampPosition() {
  const float s = contentRoot->localScale().x;
  Vector3 position = contentRoot->position();
  // The limits follow the scale: with the default limits, x may reach 20 at scale 2; back at 1, an
  // x of 15 is pulled to 10, which is why Pinch clamps too.
  position.x = std::clamp(position.x, panLimitMin.x * s, panLimitMax.x * s);
  position.y = std::clamp(position.y, panLimitMin.y * s, panLimitMax.y * s);
  contentRoot->SetPosition(position);
}
