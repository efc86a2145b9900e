#pragma once
// A speech panel for guided explanations: a dark background fades in, a character slides in,
// a speech bubble opens from flat and, after a pause, a "tap to continue" prompt blinks and the
// panel's button takes taps; hiding plays the steps backwards. A separate completion banner pops
// up, calls back and goes away. Reached through Instance; every operation takes callbacks. The
// message runs on real time, the banner on game time.
#include <functional>
#include <string>

#include "engine/math/vector.h"
#include "engine/scene/world.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

class TutorialMessage : public engine::Component {
 public:
  static constexpr int kShownOrder = 3;
  static constexpr int kHiddenOrder = -1;
  static constexpr int kBannerOrder = 0;
  static constexpr float kBackgroundAlpha = 0.85f;
  static constexpr float kFadeTime = 0.2f;
  static constexpr float kBlinkTime = 0.5f;
  static constexpr float kBannerTime = 0.5f;
  static constexpr float kBannerHold = 1.0f;

  static TutorialMessage* Instance() { return instance.get(); }

  // Scene fields.
  engine::Ref<engine::ui::Image> darkBg;
  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::ui::Canvas> tutorialCanvas;
  engine::Ref<engine::ui::RectTransform> elderCharacter;
  float duration = 1;
  engine::Ease elderShowEase = engine::Ease::Linear;
  engine::Ease elderHideEase = engine::Ease::Linear;
  engine::Ref<engine::ui::RectTransform> messageBubble;
  engine::Ease messageBubbleShowEase = engine::Ease::Linear;
  engine::Ease messageBubbleHideEase = engine::Ease::Linear;
  engine::Ref<engine::ui::Text> messageBubbleText;
  engine::Ref<engine::ui::Text> tapToContinueText;
  float delay = 2;
  engine::Ref<engine::ui::RectTransform> tutorialCompleteRect;
  engine::Vector3 elderstartPosition{-450, 0, 0};
  engine::Vector3 elderendPosition{0, 0, 0};
  engine::Vector3 initialScale{0, 1, 1};
  // Where the panel's three sorting orders (3 shown, 0 banner, -1 hidden) sit among the
  // scene's canvases: added to each.
  int sortingBase = 0;

  engine::ui::Button* Button() const { return button.get(); }

  void SetText(const std::string& text, float size);
  void ShowTutorialMessage(const std::string& message, float fontsize = 42,
                           std::function<void()> OnStart = nullptr,
                           std::function<void()> OnComplete = nullptr);
  void HideTutorialMessage(std::function<void()> OnComplete = nullptr);
  void ShowTutorialCompleted(std::function<void()> onComplete = nullptr);
  engine::Routine TutorialComplete(std::function<void()> onComplete);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetOrder(int order);
  static inline engine::Ref<TutorialMessage> instance;
  engine::TweenHandle tapTween;
};

// The panel on its own canvas in front of `camera`, hidden, with the character, the bubble, the
// prompt, the banner and the texts of content/tutorials.json; its orders above `sortingBase`.
TutorialMessage* BuildTutorialMessage(engine::Camera* camera, int sortingBase = 0);
