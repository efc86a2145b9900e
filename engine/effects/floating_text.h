#pragma once
// A short text (a damage number, "+40%") that rises from a world position and fades out, then
// goes back to whoever made it. Spawn puts it on the world's shared floating-text canvas, where
// finished labels wait to be reused, so a busy battle makes few new objects.
//
//   FloatingText::Spawn(damageStyle, enemy->transform()->position(), 12);
#include <functional>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class Text;
}

namespace engine {

struct FloatingTextStyle {
  Color color = Color::white();
  float size = 0.5f;  // letter size in world units
  bool bold = true;
  float rise = 1;           // world units climbed over the whole life
  float duration = 0.8f;    // seconds of game time
  float fadeStart = 0.35f;  // part of the life shown at full strength before fading
};

// Lives on an object with a rect transform under a world-space canvas; brings its own label.
class FloatingText : public Component {
 public:
  // A label on the current world's floating-text canvas. Valid until it finishes.
  static FloatingText* Spawn(const FloatingTextStyle& style, Vector3 worldPosition,
                             std::string text);
  static FloatingText* Spawn(const FloatingTextStyle& style, Vector3 worldPosition, int number);

  // Shows `text` rising from `worldPosition`; a label still showing starts over.
  void Show(std::string text, Vector3 worldPosition, const FloatingTextStyle& style);
  // Ends at once, as if its time were up.
  void Finish();

  // Called when the label is done, instead of destroying its object (a pool takes it back).
  std::function<void(FloatingText&)> onFinished;

  bool isShowing() const { return tween_.IsActive(); }
  // 0 at the start of the life, 1 at its end.
  float progress() const { return progress_; }
  Vector3 startPosition() const { return start_; }
  ui::Text* label() const;

  void OnDestroy() override;

 private:
  void Apply(float t);
  // Hands the label back (or destroys it).
  void Done();
  FloatingTextStyle style_;
  Vector3 start_{};
  float progress_ = 0;
  TweenHandle tween_;
};

}  // namespace engine
