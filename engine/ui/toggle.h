#pragma once
// An on/off control. A tap flips it (a toggle in a group that does not allow switching off
// stays on); the checkmark graphic shows while on. SetIsOnWithoutNotify changes it silently.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<bool> onValueChanged;
  Ref<Graphic> graphic;  // the checkmark

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  // Turns the others off when `toggle` is on.
  void NotifyToggleOn(Toggle* toggle, bool notify = true);
  void SetAllTogglesOff(bool notify = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
