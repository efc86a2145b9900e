#pragma once
// A light band that sweeps across a UI image now and then (buttons that can be pressed, cards
// that can be upgraded). The band is a tilted child image clipped to the image's rectangle; it
// crosses from outside the left edge to outside the right edge, waits, and crosses again.
#include <optional>
#include <string>

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace engine {

class Shine : public Component {
 public:
  float duration = 0.6f;  // seconds of one crossing
  float delay = 1.5f;     // seconds between crossings
  float width = 40;       // band width in canvas units
  float angle = 25;       // tilt of the band from upright, degrees (leaning right)
  Color color = Color::white().WithAlpha(0.6f);
  std::string spriteName = "shine";
  bool useUnscaledTime = false;

  // Starts a crossing now, then repeats every `duration` + `delay`.
  void Play();
  // Ends the sweeping and puts the band back at the start, hidden.
  void Stop();
  bool isPlaying() const { return playing_; }
  // How far the current crossing is, 0 (outside the left edge) to 1 (outside the right edge).
  float sweepProgress() const { return progress_; }
  ui::Image* band() const { return band_.get(); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void EnsureBand();
  void StartSweeping();
  void Place(float progress);
  bool playing_ = false;
  float progress_ = 0;
  Ref<ui::RectTransform> frame_;
  Ref<ui::Image> band_;
  std::optional<std::string> bandSprite_;  // the name the band shows
  TweenHandle sweep_;
};

}  // namespace engine
