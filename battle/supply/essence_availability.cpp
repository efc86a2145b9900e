/*
 * One setter does all the work: it clamps the new amount, stores it and rewrites the counter text
 * only when the whole part has changed.
 */
#include "battle/supply/essence_availability.h"

#include <algorithm>
#include <cmath>

void EssenceAvailability::SetCurrentlyAvailableEssenceAmount(float amount, bool /*animate*/) {
  // std::clamp needs an upper bound that is not below the lower one, so a negative capacity counts
  // as 0.
  float hi = static_cast<float>(std::max(capacity_, 0));
  float clamped = std::clamp(std::isfinite(amount) ? amount : 0.0f, 0.0f, hi);
  if (clamped == availableEssence_) return;
  // 3.2 to 3.9 leaves the text alone, 3.9 to 4.1 rewrites it. The initial -1 makes a first set to
  // 0 count as a change.
  bool wholeChanged = std::trunc(clamped) != std::trunc(availableEssence_);
  availableEssence_ = clamped;
  if (wholeChanged && fillText) fillText->SetText(CounterText());
}

void EssenceAvailability::AddEssenceAmount(int amount, bool animate) {
  SetCurrentlyAvailableEssenceAmount(availableEssence_ + static_cast<float>(amount), animate);
}

std::string EssenceAvailability::CounterText() const {
  std::string amount = std::to_string(static_cast<long long>(std::trunc(availableEssence_)));
  if (availabilityVisualType == AvailabilityVisualType::AVAILABLE_BY_CAPACITY)
    return amount + "/" + std::to_string(capacity_);
  return amount;
}
