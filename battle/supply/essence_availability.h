#pragma once
// The small essence store inside the hub, every cart and every troop unit: an amount between
// 0 and a capacity, shown on an optional counter that is rewritten once per whole unit.
#include <string>

#include "engine/scene/object.h"
#include "engine/ui/ui_text.h"

class EssenceAvailability {
 public:
  enum class AvailabilityVisualType { ONLY_AVAILABLE = 0, AVAILABLE_BY_CAPACITY = 1 };

  float AvailableEssence() const { return availableEssence_; }
  int Capacity() const { return capacity_; }
  float RequiredEssenceToFill() const { return static_cast<float>(capacity_) - availableEssence_; }

  // Clamped to [0, Capacity]; `animate` is accepted for callers and has no effect.
  void SetCurrentlyAvailableEssenceAmount(float amount, bool animate = false);
  void AddEssenceAmount(int amount, bool animate = false);
  // The bound only: the amount is clamped (and the text refreshed) at its next change.
  void SetCapacity(int capacity) { capacity_ = capacity; }

  // The counter, rewritten whenever the whole part of the amount changes (optional).
  engine::Ref<engine::ui::Text> fillText;
  AvailabilityVisualType availabilityVisualType = AvailabilityVisualType::ONLY_AVAILABLE;
  std::string CounterText() const;

 private:
  float availableEssence_ = -1;
  int capacity_ = 15;
};
