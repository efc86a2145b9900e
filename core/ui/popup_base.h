#pragma once
// Base of every modal popup: the same opening and closing animation for all (the dimming
// fades in, then the panel scales up; on closing the reverse), on real time so popups work
// while the game is paused, with hooks that run once an animation has finished. An open popup
// is on the scene registry's overlay stack.
#include <vector>

#include "core/ui/overlay_ui.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

class PopupBase : public engine::Component, public IOverlayUI {
 public:
  // The popup's parts, set by its builder: the full-screen dimming (may be null), the panel
  // that scales in and out, and the group that switches the whole popup.
  void SetPopupParts(engine::ui::Image* darkBackground, engine::ui::RectTransform* panel,
                     engine::ui::CanvasGroup* group) {
    darkBg = darkBackground;
    bg = panel;
    canvasGroup = group;
  }

  // Opens (true) or closes (false). With the defaults a popup with dimming is open after 0.5 s
  // and one without after 0.3 s. A close during an opening runs alongside it; an opening during
  // a close ends that close, so a popup reopened while closing ends open and visible.
  void SetView(bool flag, float darkBgTransitionTime = 0.2f, float bgScaleTime = 0.3f,
               float darkBgOpacity = 1.0f);

  // A short punch of a button's scale, for the popup's buttons.
  void ButtonPressed(engine::Component* button);

  // Push on and pop off the registry's stack.
  void OnUIEnabled() override;
  void OnUIDisabled() override;
  // Run when the opening / closing animation has finished.
  virtual void OnPopupEnabled() {}
  virtual void OnPopupDisabled() {}
  // True from an opening until the next close is asked for.
  bool wantsOpen() const { return wantsOpen_; }

 protected:
  engine::Ref<engine::ui::Image> darkBg;
  engine::Ref<engine::ui::RectTransform> bg;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;

 private:
  void SetGroup(bool on);

  // Counts openings: a closing goes on only while no opening has come after it.
  unsigned openings_ = 0;
  bool wantsOpen_ = false;
  // The running steps of closings, ended by the next opening.
  std::vector<engine::TweenHandle> closingTweens_;
};
