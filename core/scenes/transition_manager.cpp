/*
 * Changes scenes behind a cover made of a mask and a text. Each stage starts the next, from
 * ChangeLevel through FadeOut, LoadRoutine and FadeIn to EndChange, while Update steps the scale
 * moves whose ends trigger the callbacks. One change runs at a time, guarded by changing_, and a
 * single later request waits in queued_ until EndChange takes it up.
 */
#include "core/scenes/transition_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/tween/ease.h"

void TransitionManager::Awake() {
  if (instance && instance.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
}

void TransitionManager::OnDestroy() {
  // A duplicate destroyed by Awake must not clear the reference to the instance that stays.
  if (instance.get() == this) instance = nullptr;
}

void TransitionManager::ChangeLevel(SCENE_NUM sceneNum) {
  const int index = static_cast<int>(sceneNum);
  if (!engine::SceneManager::Current().HasScene(index)) {
    engine::Log::Error("TransitionManager: no scene with build index " + std::to_string(index));
    return;
  }
  if (changing_) {
    if (!loaded_ && sceneNum == target_) return;  // already on its way
    // The latest request wins: asking for B and then C during a change to A leaves only C. Once
    // loaded_ is set, even the current target is queued, so it loads again.
    queued_ = sceneNum;
    engine::Log::Info("TransitionManager: scene " + std::to_string(index) +
                      " follows once the running change has ended");
    return;
  }
  changing_ = true;
  loaded_ = false;
  target_ = sceneNum;
  // The state above is set first because FadeOut calls back at once when there is no mask.
  FadeOut([this, index] { StartCoroutine(LoadRoutine(index)); });
}

engine::Routine TransitionManager::LoadRoutine(int buildIndex) {
  auto load = engine::SceneManager::Current().LoadSceneAsync(buildIndex);
  while (!load->isDone()) co_await engine::NextFrame();
  // Set before the event, so a listener asking for this same scene is queued and not dropped.
  loaded_ = true;
  OnLevelTransitionComplete.Invoke();
  FadeIn([this] { EndChange(); });
}

void TransitionManager::EndChange() {
  changing_ = false;
  loaded_ = false;
  if (!queued_) return;
  // Taken out after changing_ is cleared; otherwise ChangeLevel would just queue the request
  // again.
  const SCENE_NUM next = *queued_;
  queued_.reset();
  ChangeLevel(next);
}

// The cover runs on real time: a change asked for while the game is paused (a restart from the
// shop) goes through at once instead of waiting for the game to run again.
void TransitionManager::FadeOut(std::function<void()> callback) {
  if (loadingText) {
    engine::Transform* t = loadingText->transform();
    t->gameObject()->SetActive(true);
    // Must precede Begin, which takes the current scale as the start of the move.
    t->SetLocalScale({0, 0, 0});
    Begin(textMove_, t, 1.0f, kTextTime, nullptr);
  }
  if (!maskImage) {
    if (callback) callback();
    return;
  }
  maskImage->gameObject()->SetActive(true);
  Begin(maskMove_, maskImage.get(), maskScaleFactor, kMaskTime, std::move(callback));
}

void TransitionManager::FadeIn(std::function<void()> callback) {
  if (loadingText) {
    engine::Ref<engine::ui::Text> text = loadingText;
    Begin(textMove_, text->transform(), 0.0f, kTextTime, [text] {
      if (text) text->gameObject()->SetActive(false);
    });
  }
  if (!maskImage) {
    if (callback) callback();
    return;
  }
  engine::Ref<engine::ui::RectTransform> mask = maskImage;
  Begin(maskMove_, mask.get(), 0.0f, kMaskTime, [mask, callback = std::move(callback)] {
    if (callback) callback();
    if (mask) mask->gameObject()->SetActive(false);
  });
}

// A new move replaces the running one of its slot without finishing it, as a kill would.
void TransitionManager::Begin(std::optional<ScaleMove>& slot, engine::Transform* target, float to,
                              float duration, std::function<void()> done) {
  slot = ScaleMove{target, target->localScale().x, to, duration, 0, std::move(done)};
}

void TransitionManager::Advance(std::optional<ScaleMove>& slot, float dt) {
  if (!slot) return;
  ScaleMove& move = *slot;
  move.elapsed += dt;
  // Capped so a long frame ends exactly on the final scale: 0.6 s into a 0.5 s move gives 1.2, cut
  // to 1. A zero duration ends on the first step.
  const float k = move.duration > 0 ? std::min(1.0f, move.elapsed / move.duration) : 1.0f;
  // A target gone with its scene ends the move at once; the change still finishes.
  if (move.target) {
    const float s = move.from + (move.to - move.from) * engine::Evaluate(engine::kDefaultEase, k);
    move.target->SetLocalScale({s, s, s});
  }
  if (k < 1 && move.target) return;
  // The slot is emptied before the call because the callback may begin a new move in it, which a
  // later reset would wipe out.
  std::function<void()> done = std::move(move.done);
  slot.reset();
  if (done) done();
}

void TransitionManager::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  Advance(textMove_, dt);
  Advance(maskMove_, dt);
}
