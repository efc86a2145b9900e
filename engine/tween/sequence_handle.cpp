/*
 * Forwards timeline edits from a handle to the sequence behind it. Every edit looks the sequence
 * up again through core(), so once it is gone the edit does nothing and still returns the handle
 * for chaining. A tween to be added must also pass the manager's Nest check before it is placed on
 * the timeline.
 */
#include "engine/tween/sequence_handle.h"

#include <utility>

#include "engine/tween/sequence_tween.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// The sequence and the tween to nest, when both are live and the nesting is allowed.
bool CanNest(SequenceTween* seq, TweenCore* child) {
  // Place dereferences the child without a check, so a null from either handle has to stop here.
  if (!seq || !child) return false;
  return World::Current().GetSystem<TweenManager>().Nest(seq, child);
}

}  // namespace

SequenceTween* SequenceHandle::sequence() const {
  // A handle can be built from any TweenCore, so the kind is checked before the downcast; a plain
  // tween gives null, just as a lost one does.
  TweenCore* t = core();
  return t && t->isSequence() ? static_cast<SequenceTween*>(t) : nullptr;
}

SequenceHandle& SequenceHandle::Append(const TweenHandleBase& tween) {
  SequenceTween* s = sequence();
  if (CanNest(s, tween.core())) s->Append(tween.core());
  return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandleBase& tween) {
  SequenceTween* s = sequence();
  if (CanNest(s, tween.core())) s->Join(tween.core());
  return *this;
}

SequenceHandle& SequenceHandle::Insert(float at, const TweenHandleBase& tween) {
  SequenceTween* s = sequence();
  if (CanNest(s, tween.core())) s->Insert(at, tween.core());
  return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
  if (SequenceTween* s = sequence()) s->AppendInterval(seconds);
  return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
  if (SequenceTween* s = sequence()) s->PrependInterval(seconds);
  return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> fn) {
  if (SequenceTween* s = sequence()) s->AppendCallback(std::move(fn));
  return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float at, std::function<void()> fn) {
  if (SequenceTween* s = sequence()) s->InsertCallback(at, std::move(fn));
  return *this;
}

}  // namespace engine
