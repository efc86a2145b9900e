#pragma once
// The fusion overlay, played when a troop unit turns elite: four regular pictures pop up round
// the centre, fly together, a blast, and the elite picture jumps to the unit on screen. Real
// time, so it plays while the shop has the game paused; 3.9 s in all.
#include "core/types/game_types.h"
#include "engine/effects/ui_particles.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/tween/sequence_handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

class FusionUIManager : public engine::Component {
 public:
  static constexpr float kDuration = 3.9f;

  engine::Ref<engine::ui::Image> centralImage;
  engine::Ref<engine::ui::RectTransform> troopImageHolder;
  engine::Ref<engine::ui::Image> backgroundImage;
  engine::Ref<engine::UiParticles> blastParticle;
  engine::Ref<engine::ui::Text> headingText;
  engine::Vector3 centralImgLocalPos;

  // A fusion still running is ended first.
  void ShowFusion(UNIT_TYPE troopTyp, engine::Vector3 targetScreenPos);
  bool IsPlaying() const { return sequence_.IsActive(); }

  void Awake() override { TakeRestPlacement(); }
  // Keeps the central picture's rest point, puts the blast on it and hides the overlay.
  void TakeRestPlacement();

 private:
  void PlaceRegularPictures(const std::string& sprite);
  engine::SequenceHandle sequence_;
};

// The overlay over the whole of `canvas`; starts hidden.
FusionUIManager* BuildFusionOverlay(engine::Transform* canvas);
