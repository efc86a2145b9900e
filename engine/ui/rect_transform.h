#pragma once
// A Transform placed inside its parent's rectangle: anchors (fractions of the parent rectangle),
// a pivot (fraction of its own rectangle), an anchored position (pivot relative to the anchor
// point) and a size delta (size beyond the anchors' span). The anchored position and size are
// the stored values; the local position follows them and the parent's rectangle. A direct
// write of the local position (a tween, SetParent) is read back into the anchored position.
#include <array>

#include "engine/math/rect.h"
#include "engine/scene/transform.h"

namespace engine::ui {

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

class RectTransform : public Transform {
 public:
  RectTransform() = default;

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const {
    EnsurePlaced();
    return anchoredPosition_;
  }
  Vector3 anchoredPosition3D() const;
  Vector2 sizeDelta() const { return sizeDelta_; }
  // Lower-left and upper-right corners relative to the matching anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;

  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetAnchoredPosition3D(Vector3 v);
  void SetSizeDelta(Vector2 v);
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  // The rectangle in local space: its origin is the pivot.
  Rect rect() const;
  // Corners in order bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;

  // Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one parent edge and places the rectangle `inset` from it with `size`.
  void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

  // A component marks the size as its own to set (nothing else is stopped by it).
  void SetSizeDriven(bool driven) { sizeDriven_ = driven; }
  bool sizeDriven() const { return sizeDriven_; }

  // The parent's rectangle, or null when the parent is a plain Transform (or there is none).
  RectTransform* parentRect() const;

  // Changes of size (not of position) count up here; layouts compare it.
  uint64_t sizeVersion() const { return sizeVersion_; }

  // A rect transform made under a parent takes its place from its anchored position the first
  // time anything reads it (the engine gives no hook at creation).
  void EnsurePlaced() const;

  void OnTransformParentChanged() override;

 protected:
  void OnPlacementChanged() override;

 private:
  friend class Canvas;
  // The point in the parent's local space that anchoredPosition is measured from.
  Vector2 AnchorReference() const;
  // Writes the local position that the anchored position asks for.
  void ApplyPosition();
  // Size or pivot changed: children follow, layouts are told.
  void RectChanged();
  // The parent's rectangle changed: follow it.
  void ParentRectChanged();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100, 100};
  Vector3 lastWritten_{};
  bool writing_ = false;
  mutable bool placed_ = false;
  bool sizeDriven_ = false;
  uint64_t sizeVersion_ = 0;
};

// The rect transform of an object, or null when it has a plain Transform.
RectTransform* GetRectTransform(const GameObject* go);
RectTransform* GetRectTransform(const Component* c);

}  // namespace engine::ui
