/*
 * Switches a toggle on and off, shows the state in its graphic, and lets a group turn the others
 * off when one comes on. Set carries both the loud and silent changes: it checks the group's rule,
 * stores the state, informs the group, then notifies. Groups hold enabled toggles, which join in
 * OnEnable or SetGroup and leave in OnDisable.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/world.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
  Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
  Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) {
    // Nothing changed, so listeners stay quiet, but the graphic is brought in line.
    ShowGraphic();
    return;
  }
  ToggleGroup* g = group_.get();
  if (g && !on && !g->allowSwitchOff && isActiveAndEnabled()) {
    // The last one on in a group that needs one stays on.
    bool othersOn = false;
    for (Toggle* t : g->ActiveToggles()) othersOn = othersOn || t != this;
    if (!othersOn) return;
  }
  isOn_ = on;
  // isOn_ is already set, so listeners of the toggles going off see this one on. They run before
  // this toggle's own listeners.
  if (g && on && isActiveAndEnabled()) g->NotifyToggleOn(this, notify);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) {
    Color t = g->tintColor();
    // Only the alpha changes; the graphic keeps its colour.
    t.a = isOn_ ? 1.0f : 0.0f;
    g->SetTintColor(t);
  }
}

void Toggle::SetGroup(ToggleGroup* group) {
  // Must come before group_ is overwritten, or the old group would keep this toggle.
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  group_ = group;
  if (group && isActiveAndEnabled()) {
    group->RegisterToggle(this);
    if (isOn_) group->NotifyToggleOn(this);
  }
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsActive() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.get()) g->RegisterToggle(this);
  ShowGraphic();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void ToggleGroup::RegisterToggle(Toggle* t) {
  for (const auto& r : toggles_) {
    // SetGroup and OnEnable can both register the same toggle, so a repeat is ignored.
    if (r.Is(t)) return;
  }
  toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
  // Also sweeps out references whose toggle no longer exists.
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return r.Is(t) || !r; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  // Listeners may enable, disable or regroup toggles, which changes toggles_; looping over a copy
  // keeps the iteration valid.
  const auto snapshot = toggles_;
  for (const auto& r : snapshot) {
    Toggle* t = r.get();
    if (!t || t == toggle || !t->isOn_) continue;
    // Written directly, so the rule in Set that keeps the last toggle on doesn't apply.
    t->isOn_ = false;
    t->ShowGraphic();
    if (notify) t->onValueChanged.Invoke(false);
  }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool old = allowSwitchOff;
  // Without this, Set would refuse to turn off the last toggle. Listeners called meanwhile also
  // see it as true.
  allowSwitchOff = true;
  const auto snapshot = toggles_;
  for (const auto& r : snapshot) {
    if (Toggle* t = r.get()) t->Set(false, notify);
  }
  allowSwitchOff = old;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const auto& r : toggles_) {
    if (Toggle* t = r.get(); t && t->isOn_) out.push_back(t);
  }
  return out;
}

bool ToggleGroup::AnyTogglesOn() const {
  return !ActiveToggles().empty();
}

}  // namespace engine::ui
