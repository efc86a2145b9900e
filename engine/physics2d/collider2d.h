#pragma once
// Base of the 2D colliders. A collider takes part in physics while it is enabled on an active
// object: it joins the physics world in OnEnable and leaves it in OnDisable (which also runs
// before OnDestroy). Its place follows its object's transform at each sync (see physics2d.h).
#include "engine/math/vector.h"
#include "engine/physics2d/shape2d.h"
#include "engine/scene/component.h"

namespace engine {

class Physics2DSystem;

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);
  // Triggers report contacts (see trigger_listener2d.h); every collider answers queries.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }

  // True while the collider is in the physics world.
  bool attached() const { return system_ != nullptr; }
  // The shape as of the last sync (as built from the transform now when not attached).
  Shape2D worldShape() const;
  // The shape the transform gives it right now.
  virtual Shape2D ComputeWorldShape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Called by subclasses when their size changes, so the physics world sees it at once.
  void ShapeChanged();
  // Shared by the subclasses: the object's placement as a centre and two world axes.
  void WorldFrame(Vector2& center, Vector2& axisX, Vector2& axisY) const;
  // A size read from a setter: negative or not a number is refused with a warning.
  float CheckedSize(float value, const char* what) const;

 private:
  friend class Physics2DSystem;
  Vector2 offset_;
  bool isTrigger_ = false;
  Physics2DSystem* system_ = nullptr;
  int slot_ = -1;
};

}  // namespace engine
