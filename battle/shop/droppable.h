#pragma once
// The drop-target highlight that every cart, outpost and track owns: it tints the target's
// graphic while a shop card is dragged (off, steady when the icon is within reach, pulsing
// otherwise) and tells its owner through OnSetAsDroppable. A tint multiplies the drawing, so
// on a dark graphic (a brown track) it hardly shows: a bright ring at the drop point says the
// same plainly on every kind of target, pulsing with the tint and, when snapped, steady and
// larger, so the player sees where the icon will go.
#include <memory>

#include "engine/event/event.h"
#include "engine/math/color.h"
#include "engine/scene/world.h"

namespace engine {
class Material;
class SpriteRenderer;
}  // namespace engine

class DroppablePulse;

class Droppable {
 public:
  static constexpr const char* kTintProperty = "_TintColor";
  static constexpr const char* kHighlightProperty = "_HighlightColor";
  // The renderer's highlight as authored, taken once.
  static constexpr const char* kAuthoredHighlightProperty = "_AuthoredHighlightColor";
  static constexpr engine::Color kDefaultHighlight{1.0f, 0.85f, 0.2f, 0.5f};
  static constexpr float kPulseHalfPeriod = 0.4f;
  // The ring's diameter in world units, and how much larger it stands while snapped.
  static constexpr float kMarkerDiameter = 1.1f;
  static constexpr float kSnappedMarkerGrowth = 1.3f;
  static constexpr int kMarkerOrder = 45;  // above every thing of the field

  Droppable(engine::Transform* hightlightingT, engine::Transform* graphicsHolderT);
  ~Droppable();
  Droppable(const Droppable&) = delete;
  Droppable& operator=(const Droppable&) = delete;

  // World position of the drop point (the owner's transform).
  engine::Vector3 Position() const;
  // The renderer whose own material is tinted: a sprite renderer, else a line renderer.
  void SetGraphicsHolder(engine::Transform* graphicsHolderT);
  void SetDroppableStatus(bool droppableStatus, bool inRange);

  bool isPulsing() const;
  // The highlight in effect (alpha 0 = off).
  engine::Color currentTint() const;
  // The ring at the drop point (made at the first highlight); null before.
  engine::SpriteRenderer* marker() const { return marker_.get(); }

  engine::Event<bool, bool> OnSetAsDroppable;

 private:
  void StopPulse();
  void ShowMarker(float alpha, bool snapped);
  engine::Ref<engine::Transform> hightlightingTransform_;
  engine::Ref<engine::SpriteRenderer> marker_;
  engine::Ref<engine::Transform> graphicsHolder_;
  std::shared_ptr<engine::Material> mat_;
  engine::Color tintColor_{1, 1, 1, 0.5f};
  engine::Ref<DroppablePulse> pulse_;
};

// Drives a running pulse on real time: the tint's alpha goes 0 -> 0.5 -> 0 ... in-out-sine.
class DroppablePulse : public engine::Component {
 public:
  std::shared_ptr<engine::Material> mat;
  engine::Ref<engine::SpriteRenderer> marker;
  engine::Color tint;
  float elapsed = 0;
  void Update() override;
};
