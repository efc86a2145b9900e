/*
 * Runs one showcase entry from locked picture to flying icon, leaving its content to the derived
 * popups. Reveal resets the look and shakes the lock, Unlock brings in the picture, the top bar
 * and the OK button, and OnCloseClicked starts CloseEntry, which marks the entry, lets its icon
 * fly and asks ShowNext for the next one. The steps are chained by real-time delays and tween
 * callbacks, so they have to cope with parts that are unset or already gone.
 */
#include "menu/showcase/showcase_popup.h"

#include "core/audio/audio_manager.h"
#include "core/ui/flyobject_manager.h"
#include "core/ui/ui_tweens.h"
#include "engine/base/log.h"
#include "engine/tween/tween.h"

using engine::Ease;
using engine::Ref;
using engine::Vector3;
namespace Tween = engine::Tween;

namespace {

void Shown(const engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

}  // namespace

std::string ShowcasePopup::TitleText(const std::string& name) {
  return "<color=#FFEB04>" + name + "</color> Unlocked";
}

engine::ui::RectTransform* ShowcasePopup::FindTargetRect(const std::string& name) {
  if (name.empty()) return nullptr;
  engine::GameObject* go = engine::GameObject::Find(name);
  if (!go) {
    engine::Log::Warning("Showcase fly target " + name + " is not in the scene");
    return nullptr;
  }
  return engine::ui::GetRectTransform(go);
}

void ShowcasePopup::ResetLook() {
  Shown(bgParticle.get(), true);
  // The later steps only scale these parts up to 1, so they must start from 0 here. The top bar
  // keeps its height and opens sideways.
  if (topBar) topBar->SetLocalScale({0, 1, 1});
  if (okButton) okButton->transform()->SetLocalScale(Vector3::zero());
  if (engine::ui::RectTransform* picture = PictureRect()) picture->SetLocalScale(Vector3::zero());
  Shown(lockedImage.get(), true);
  Shown(lockedIcon.get(), true);
  if (lockedIcon) lockedIcon->transform()->SetLocalEulerAngles(Vector3::zero());
}

void ShowcasePopup::Reveal() {
  ResetLook();
  // Drops steps still pending from an earlier reveal, so an old "shake" or "ok" can't act on this
  // entry.
  CancelInvoke();
  if (darkBg) ui_tweens::Fade(darkBg.get(), DarkOpacity(), 0.15f);
  // OK takes its one press from this reveal on (it is still at scale 0 until the end).
  okTaken_ = false;
  if (okButton) okButton->SetInteractable(true);
  Invoke(
      "shake", kRevealDelay,
      [this] {
        // The end of the shake is what leads to Unlock; with no icon to shake, it has to be called
        // directly or the entry would never open.
        if (!lockedIcon) {
          Unlock();
          return;
        }
        Ref<ShowcasePopup> self(this);
        Tween::ShakeRotation(lockedIcon->transform(), kShakeTime, {0, 0, 10},
                             {.vibrato = 30, .randomness = 10, .fadeOut = false})
            .OnComplete([self] {
              if (self) self->Unlock();
            });
      },
      engine::Clock::Real);
}

void ShowcasePopup::Unlock() {
  if (unlockedParticle) unlockedParticle->Play(40);
  AudioManager::CallPlaySFX(Sound::TroopEquipped);
  Shown(lockedIcon.get(), false);
  Shown(lockedImage.get(), false);
  Ref<ShowcasePopup> self(this);
  RevealPicture([self] {
    if (self && self->bgParticle) self->bgParticle->Play();
  });
  if (topBar) Tween::Scale(topBar.get(), 1, kPopTime).SetEase(Ease::OutBack);
  Invoke(
      "ok", kOkDelay,
      [this] {
        if (okButton) Tween::Scale(okButton->transform(), 1, kPopTime).SetEase(Ease::OutBack);
      },
      engine::Clock::Real);
}

void ShowcasePopup::OnCloseClicked() {
  // CloseEntry may run only once per entry. Started twice on entry 0, it would call
  // MarkCurrentShown twice, and entry 1 would be marked without having been seen.
  if (okTaken_ || !isFeatureShowing_) return;
  okTaken_ = true;
  if (okButton) okButton->SetInteractable(false);
  StartCoroutine(CloseEntry());
}

engine::Routine ShowcasePopup::CloseEntry() {
  AudioManager::CallPlaySFX(Sound::ButtonClick);
  // The target and the picture belong to the entry being closed: read them before moving on.
  engine::ui::RectTransform* target = FlyTarget();
  std::shared_ptr<const engine::Sprite> sprite = FlySprite();
  MarkCurrentShown();
  if (bgParticle) {
    bgParticle->Stop();
    Shown(bgParticle.get(), false);
  }
  if (engine::ui::RectTransform* picture = PictureRect()) Tween::Scale(picture, 0, kPopTime);
  if (topBar) Tween::Scale(topBar.get(), Vector3(0, 1, 1), kPopTime);
  if (okButton) Tween::Scale(okButton->transform(), 0, kPopTime);
  isFeatureShowing_ = false;

  FlyobjectManager* flyer = FlyobjectManager::GetInstance();
  if (target && !flyer) engine::Log::Warning("No FlyobjectManager in the scene: nothing flies");
  if (target && flyer) {
    Ref<ShowcasePopup> self(this);
    Ref<engine::ui::RectTransform> to(target);
    engine::RoutineHandle fly = flyer->CreateFlyObjects(
        1, PictureRect(), target, FlyObjectType::None,
        [self, to] {
          if (!self) return;
          // The target can vanish during the flight; the burst is then left out, but OnIconArrived
          // still runs.
          if (self->flyObjectParticle && to) {
            self->flyObjectParticle->transform()->SetPosition(to->position());
            self->flyObjectParticle->Play(30);
          }
          self->OnIconArrived();
        },
        nullptr, sprite, kIconScale);
    // Holds back the next entry until the flight routine has ended. When nothing flies, only
    // kNextDelay is waited.
    co_await engine::WaitWhile([fly] { return FlyobjectManager::IsRunning(fly); });
  }
  co_await engine::WaitForSecondsRealtime(kNextDelay);
  // MarkCurrentShown has already moved the index on, so this shows the following entry or ends the
  // queue.
  ShowNext();
}
