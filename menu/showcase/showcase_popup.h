#pragma once
// What the two unlock showcases share: an entry is revealed under the darkened screen (the lock
// shakes, breaks, the picture pops up with the title and OK), and OK marks it shown, sends its
// picture flying to where it now lives in the menu and, 1.5 s later, shows the next entry.
#include <memory>
#include <string>

#include "core/ui/popup_base.h"
#include "engine/effects/ui_particles.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

class ShowcasePopup : public PopupBase {
 public:
  static constexpr float kRevealDelay = 0.5f;  // real time, then the lock shakes
  static constexpr float kShakeTime = 1.25f;
  static constexpr float kPopTime = 0.15f;
  static constexpr float kOkDelay = 0.5f;    // real time after the top bar
  static constexpr float kNextDelay = 1.5f;  // real time after OK (and the fly)
  static constexpr float kIconScale = 1.5f;

  // ---- authored ----
  engine::Ref<engine::Transform> topBar;
  engine::Ref<engine::ui::Button> okButton;
  engine::Ref<engine::ui::Image> lockedImage;  // the entry's picture, darkened, behind the lock
  engine::Ref<engine::ui::Image> lockedIcon;
  engine::Ref<engine::UiParticles> unlockedParticle, bgParticle, flyObjectParticle;

  // "<color=#FFEB04>" + name + "</color> Unlocked" (the colour (1, 235/255, 4/255)).
  static std::string TitleText(const std::string& name);

  // True while an entry is on display.
  bool IsFeatureShowing() const { return isFeatureShowing_; }
  // OK: takes one press per revealed entry; later presses wait for the next reveal.
  void OnCloseClicked();

 protected:
  // The rectangle that pops up and that the icon flies from.
  virtual engine::ui::RectTransform* PictureRect() const = 0;
  virtual void ResetLook();
  // Step 4 of the reveal: the picture scales up; `onShown` when its scale-up ends.
  virtual void RevealPicture(std::function<void()> onShown) = 0;
  // The entry on display is marked shown and the index moves on.
  virtual void MarkCurrentShown() = 0;
  // Where the current entry's icon flies (null: nowhere) and its picture.
  virtual engine::ui::RectTransform* FlyTarget() const = 0;
  virtual std::shared_ptr<const engine::Sprite> FlySprite() const = 0;
  virtual void OnIconArrived() {}
  virtual void ShowNext() = 0;
  virtual float DarkOpacity() const = 0;

  void Reveal();
  // The rectangle of the scene object of that name (none for an empty name).
  static engine::ui::RectTransform* FindTargetRect(const std::string& name);
  void SetShowing(bool on) { isFeatureShowing_ = on; }

 private:
  engine::Routine CloseEntry();
  void Unlock();

  bool isFeatureShowing_ = false;
  bool okTaken_ = true;  // nothing revealed yet
};
