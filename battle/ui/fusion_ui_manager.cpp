/*
 * Shows the fusion celebration as one timeline: the screen dims, the heading pops up, four regular
 * pictures appear round the centre and rush together, a burst plays, and the elite picture appears
 * and jumps to the given screen point. TakeRestPlacement must run once before the first
 * ShowFusion, because it records the central picture's rest place, from which each run starts and
 * to which it returns. The timeline and the tweens started from its callbacks ignore the game's
 * time scale, so the celebration also runs while the game is paused.
 */
#include "battle/ui/fusion_ui_manager.h"

#include "battle/supply/battle_sounds.h"
#include "battle/ui/ui_parts.h"
#include "core/game_manager.h"
#include "core/haptics/vibration_manager.h"
#include "core/ui/ui_builders.h"
#include "engine/base/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_tweens.h"
#include "toolkit/tools/utility.h"

using engine::Ease;
namespace Tween = engine::Tween;
namespace UiTween = engine::ui::UiTween;

namespace {
// Matches the four regular troops that fuse into one elite; the 90 degree step in
// PlaceRegularPictures depends on it.
constexpr int kRegularPictures = 4;

void Haptic() {
  if (VibrationManager::instance) VibrationManager::instance->PlayHapticMedium();
}
}  // namespace

// Reads the place first and then hides the picture. The burst is moved there too, so it goes off
// where the regular pictures meet.
void FusionUIManager::TakeRestPlacement() {
  if (centralImage) {
    centralImgLocalPos = centralImage->transform()->localPosition();
    if (blastParticle)
      blastParticle->transform()->SetPosition(centralImage->transform()->position());
    centralImage->gameObject()->SetActive(false);
  }
  if (backgroundImage) backgroundImage->SetAlpha(0);
}

// The holder gets exactly four pictures like the central one, made as needed.
void FusionUIManager::PlaceRegularPictures(const std::string& sprite) {
  engine::Transform* holder = troopImageHolder.get();
  while (holder->childCount() > kRegularPictures) {
    engine::GameObject* extra = holder->GetChild(holder->childCount() - 1)->gameObject();
    // Detaching lowers childCount at once, so the loop ends no matter when the destroy itself
    // takes effect.
    extra->transform()->SetParent(nullptr);
    engine::Destroy(extra);
  }
  // New pictures copy the central picture's size, so regular and elite troops match at equal
  // scale.
  const engine::Vector2 size = centralImage->rectTransform()->sizeDelta();
  while (holder->childCount() < kRegularPictures) {
    engine::ui::RectTransform* rect = BattleUi::Rect("Troop", holder, {0, 0}, size);
    BattleUi::Panel(rect, sprite, engine::Color::white())->raycastTarget = false;
  }
  for (int i = 0; i < kRegularPictures; ++i) {
    engine::Transform* picture = holder->GetChild(i);
    picture->gameObject()->SetActive(true);
    // Pictures are reused from one fusion to the next, and the last one may have been for another
    // troop kind.
    if (auto* image = picture->GetComponent<engine::ui::Image>()) image->SetSprite(sprite);
    BattleSounds::Play(Sound::TroopFusion);
    Haptic();
    // The angles come out as 45, 135, 225 and 315, so the pictures stand on the diagonals round
    // the rest place, 400 units out.
    picture->SetLocalPosition(Tools::Utility::DistancedPosition(
        centralImgLocalPos, 45.0f + 90.0f * static_cast<float>(i), 400));
    picture->SetLocalScale({0, 0, 0});
    Tween::Scale(picture, 1.0f, 0.2f)
        .SetEase(Ease::OutBack)
        .SetDelay(0.1f * static_cast<float>(i))
        .SetUpdate(true);
  }
}

// Starts the celebration and returns at once; the steps run later from the sequence. The burst is
// optional and checked at each use, while the four parts tested below are required.
void FusionUIManager::ShowFusion(UNIT_TYPE troopTyp, engine::Vector3 targetScreenPos) {
  if (!centralImage || !troopImageHolder || !backgroundImage || !headingText) {
    engine::Log::Error("FusionUIManager: the overlay is missing its pictures");
    return;
  }
  // Mended: a second fusion during one ends the first instead of running two timelines over
  // the same pictures.
  sequence_.Kill();
  // The callbacks start their tweens on their own, outside the sequence, so killing the sequence
  // does not stop them. Left running, they would keep moving pictures that the new run has just
  // reset.
  Tween::Kill(centralImage->transform());
  for (int i = 0; i < troopImageHolder->childCount(); ++i)
    Tween::Kill(troopImageHolder->GetChild(i));

  // Preset to the picture's own place, so the target has a value even if the conversion writes
  // none.
  engine::Vector3 target = centralImage->transform()->position();
  engine::ui::RectTransformUtility::ScreenPointToWorldPointInRectangle(
      troopImageHolder.get(), {targetScreenPos.x, targetScreenPos.y}, nullptr, target);

  // Both sprite names are looked up now and copied into the callbacks. They stay empty when the
  // game manager or the troop's data is missing, and the timeline still runs.
  std::string regular, elite;
  if (GameManager* gm = GameManager::GetInstance()) {
    if (const TroopDataSO* data = gm->GetTroopData(troopTyp)) {
      regular = data->TroopImg(false);
      elite = data->TroopImg(true);
    }
  }
  engine::Transform* central = centralImage->transform();
  // Puts back everything the timeline changes, because a run that was cut short may have left the
  // picture moved, shrunk or visible.
  central->SetLocalPosition(centralImgLocalPos);
  central->SetLocalScale({1, 1, 1});
  centralImage->gameObject()->SetActive(false);
  backgroundImage->SetAlpha(0);
  headingText->transform()->SetLocalScale({0, 0, 0});

  // The callbacks run later, when the overlay may be gone, so they hold Refs and test them instead
  // of using raw pointers.
  engine::Ref<FusionUIManager> self(this);
  engine::Ref<engine::ui::Image> centre = centralImage;
  // Before the sequence's own ease, the written lengths add up to 3.9 s: the regular pictures
  // appear at 0.55, rush in at 2.55, the burst plays at 2.95, the elite shows at 3.25 and jumps at
  // 3.55.
  sequence_ = Tween::Sequence();
  sequence_.SetTarget(this);
  sequence_.Append(UiTween::Fade(backgroundImage.get(), 0.95f, 0.2f).SetEase(Ease::OutBounce));
  sequence_.AppendInterval(0.15f);
  sequence_.Append(Tween::Scale(headingText->transform(), 1.0f, 0.2f).SetEase(Ease::OutElastic, 5));
  sequence_.AppendCallback([self, regular] {
    if (!self || !self->troopImageHolder) return;
    self->PlaceRegularPictures(regular);
    for (int i = 0; i < self->troopImageHolder->childCount(); ++i) {
      engine::Transform* child = self->troopImageHolder->GetChild(i);
      child->SetLocalScale({1.1f, 0.9f, 1});
      Tween::Scale(child, 1.0f, 0.8f).SetEase(Ease::OutElastic, 5).SetUpdate(true);
    }
  });
  sequence_.AppendInterval(2.0f);
  sequence_.AppendCallback([self] {
    if (!self || !self->troopImageHolder) return;
    for (int i = 0; i < self->troopImageHolder->childCount(); ++i) {
      engine::Transform* child = self->troopImageHolder->GetChild(i);
      // Each picture keeps its size for 0.3 s and vanishes in the last 0.1 s of its 0.4 s move.
      // The sequence does not wait for these tweens by itself; the 0.4 s interval below makes room
      // for them.
      Tween::LocalMove(child, self->centralImgLocalPos, 0.4f)
          .SetEase(Ease::InQuint)
          .SetUpdate(true);
      Tween::Scale(child, 0.0f, 0.1f).SetEase(Ease::InBack).SetDelay(0.3f).SetUpdate(true);
    }
  });
  sequence_.AppendInterval(0.4f);
  sequence_.AppendCallback([self] {
    if (self && self->blastParticle) self->blastParticle->Play(30);
  });
  sequence_.AppendInterval(0.3f);
  sequence_.AppendCallback([self, centre, elite] {
    if (!self || !centre) return;
    // The central picture has been hidden until now, so the change of sprite is not seen.
    centre->SetSprite(elite);
    BattleSounds::Play(Sound::TroopUpgrade);
    Haptic();
    centre->gameObject()->SetActive(true);
    centre->transform()->SetLocalScale({0, 0, 0});
    Tween::Scale(centre->transform(), 1.5f, 0.1f).SetEase(Ease::OutBack).SetUpdate(true);
    if (self->blastParticle) self->blastParticle->Stop();
  });
  sequence_.AppendInterval(0.3f);
  sequence_.AppendCallback([centre, target] {
    if (!centre) return;
    // The jump takes 0.14 s and the shrink 0.2 s, so the 0.2 s interval below covers both before
    // the heading goes.
    Tween::Jump(centre->transform(), target, 0.4f, 1, 0.14f).SetUpdate(true);
    Tween::Scale(centre->transform(), 0.0f, 0.2f).SetUpdate(true);
  });
  sequence_.AppendInterval(0.2f);
  sequence_.Append(Tween::Scale(headingText->transform(), 0.0f, 0.1f).SetEase(Ease::InBack));
  sequence_.Append(UiTween::Fade(backgroundImage.get(), 0, 0.05f));
  sequence_.SetEase(Ease::OutCirc);
  sequence_.SetUpdate(true);
  sequence_.OnComplete([self, centre] {
    if (!self || !centre) return;
    // Ends any tween still on the picture before the reset, or it could move the picture away from
    // its rest place again.
    Tween::Kill(centre->transform());
    centre->transform()->SetLocalPosition(self->centralImgLocalPos);
    centre->gameObject()->SetActive(false);
  });
}

FusionUIManager* BuildFusionOverlay(engine::Transform* canvas) {
  engine::ui::RectTransform* root = MakeStretchedRect("FusionUIManager", canvas);
  // The translucent dimming picture: the field stays in sight behind the celebration.
  engine::ui::Image* background = BattleUi::Panel(MakeStretchedRect("Background", root), "dimming",
                                                  engine::Color(0.05f, 0.05f, 0.12f, 1));
  // The picture covers the whole canvas and stays active at alpha 0 between fusions, so as a
  // raycast target it would catch the taps meant for what lies beneath.
  background->raycastTarget = false;
  background->SetAlpha(0);
  engine::ui::RectTransform* heading = BattleUi::Rect("Heading", root, {0, 600}, {1000, 200});
  engine::ui::Text* text =
      BattleUi::Label(heading, "Elite troop!", 110, engine::Color::FromBytes(255, 213, 79), true);
  heading->SetLocalScale({0, 0, 0});
  // The holder and the central picture share the root and the same centre, so the central
  // picture's local position also holds for the holder's children. Moving only one of them would
  // shift the point where the pictures meet.
  engine::ui::RectTransform* holder = BattleUi::Rect("TroopImageHolder", root, {0, 0}, {10, 10});
  engine::ui::RectTransform* centre = BattleUi::Rect("CentralImage", root, {0, 0}, {300, 300});
  // The sprite is a placeholder: ShowFusion sets the elite picture before it shows this one.
  engine::ui::Image* centralImage = BattleUi::Panel(centre, "white", engine::Color::white());
  centralImage->raycastTarget = false;
  engine::ui::RectTransform* blastRect = BattleUi::Rect("Blast", root, {0, 0}, {10, 10});
  auto* blast = blastRect->gameObject()->AddComponent<engine::UiParticles>();
  blast->color = engine::Color::FromBytes(255, 236, 179);
  blast->speedMin = 500;
  blast->speedMax = 1100;
  blast->sizeMin = 24;
  blast->sizeMax = 48;
  // Keeps the burst in step with the timeline, which ignores the time scale as well.
  blast->useUnscaledTime = true;

  auto* fusion = root->gameObject()->AddComponent<FusionUIManager>();
  fusion->centralImage = centralImage;
  fusion->troopImageHolder = holder;
  fusion->backgroundImage = background;
  fusion->blastParticle = blast;
  fusion->headingText = text;
  fusion->TakeRestPlacement();  // its parts were set after the component was added
  return fusion;
}
