/*
 * Runs a state machine of keyed clips and writes the sampled values straight into transforms and
 * sprite renderers. Each Update hands a delta to Advance, which moves the clocks, then carries a
 * running fade forward or looks for a transition, and writes the pose last. While next_ holds a
 * value a fade is running: current_ is the leaving state and next_ the entering one. Both hold
 * indexes into the controller's states, with -1 for none, so nothing plays until SetController has
 * supplied one.
 */
#include "engine/render/animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/log.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"

namespace engine {
namespace {

// A lasting object for the functions that return a string by reference; SpriteAt also uses its
// address to mean "no key chosen yet".
const std::string kNone;

// Value of a track at `t` seconds: linear between keys, held before the first and after the last.
// A time that is not a number holds the first key, so the search below always finds a key on
// each side.
Vector4 Sample(const AnimationTrack& track, float t) {
  const auto& k = track.keys;
  if (k.empty()) return {};
  if (!(t > k.front().time)) return k.front().value;
  if (t >= k.back().time) return k.back().value;
  // The first key strictly later than t. The two returns above ensure it is neither the first key
  // nor the end, so stepping back one is valid. With keys 10 at 1 s and 20 at 3 s, t = 1.5 gives u
  // = 0.25 and a value of 12.5.
  auto next = std::upper_bound(k.begin(), k.end(), t,
                               [](float v, const AnimationKey& key) { return v < key.time; });
  const AnimationKey& b = *next;
  const AnimationKey& a = *(next - 1);
  const float span = b.time - a.time;
  const float u = span > 0 ? (t - a.time) / span : 1;
  return {
      Mathf::LerpUnclamped(a.value.x, b.value.x, u), Mathf::LerpUnclamped(a.value.y, b.value.y, u),
      Mathf::LerpUnclamped(a.value.z, b.value.z, u), Mathf::LerpUnclamped(a.value.w, b.value.w, u)};
}

// Takes the last key at or before t without blending. Before the first key that key is held: with
// keys at 0.2 and 0.6, t = 0.1 gives the first and t = 0.7 the second.
const std::string& SpriteAt(const AnimationTrack& track, float t) {
  const std::string* s = &kNone;
  for (const AnimationKey& key : track.keys) {
    if (key.time <= t || s == &kNone) s = &key.sprite;
  }
  return *s;
}

Vector4 Lerp4(Vector4 a, Vector4 b, float w) {
  return {Mathf::LerpUnclamped(a.x, b.x, w), Mathf::LerpUnclamped(a.y, b.y, w),
          Mathf::LerpUnclamped(a.z, b.z, w), Mathf::LerpUnclamped(a.w, b.w, w)};
}

}  // namespace

int Animator::StringToHash(const std::string& name) {
  uint32_t h = 2166136261u;  // FNV-1a: stable across runs and platforms
  // Reading bytes as unsigned gives the same hash for non-ASCII names whether or not plain char is
  // signed.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// The whole text is the key, so the same problem with another name or hash is still logged once.
// Const getters report too, which is why the list is mutable.
void Animator::ReportOnce(const std::string& message) const {
  if (std::find(reported_.begin(), reported_.end(), message) != reported_.end()) return;
  reported_.push_back(message);
  Log::Error("Animator on \"" + (gameObject() ? gameObject()->name() : std::string()) +
             "\": " + message);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  params_.clear();
  next_.reset();
  current_ = {};
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters) {
    // A trigger starts unset whatever default was authored.
    const float v = p.type == AnimatorParameterType::Trigger ? 0 : p.defaultValue;
    const int hash = StringToHash(p.name);
    // Parameters with the same hash share one slot, and the later one replaces the earlier.
    if (Param* same = ParamByHash(hash)) {
      *same = {p.type, v, p.name};
    } else {
      params_.push_back({hash, {p.type, v, p.name}});
    }
  }
  // A named default that is not found also gives -1, which leaves the animator idle until Play or
  // a cross-fade picks a state.
  current_.state = controller_->defaultState.empty() ? (controller_->states.empty() ? -1 : 0)
                                                     : FindState(controller_->defaultState);
}

int Animator::FindState(const std::string& name) const {
  if (!controller_) return -1;
  for (size_t i = 0; i < controller_->states.size(); ++i) {
    if (controller_->states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

Animator::Param* Animator::FindParam(int hash, AnimatorParameterType type, const char* action) {
  return const_cast<Param*>(std::as_const(*this).FindParam(hash, type, action));
}

// The reporting lookup behind the public setters and getters; `action` names the caller in the
// log. Conditions use the silent ParamByHash instead.
const Animator::Param* Animator::FindParam(int hash, AnimatorParameterType type,
                                           const char* action) const {
  const Param* p = ParamByHash(hash);
  if (!p) {
    ReportOnce(std::string(action) + ": no parameter with hash " + std::to_string(hash));
    return nullptr;
  }
  if (p->type != type) {
    ReportOnce(std::string(action) + ": parameter \"" + p->name + "\" is of another type");
    return nullptr;
  }
  return p;
}

// The pointer goes into params_, so it must not be kept across SetController, which rebuilds that
// list.
const Animator::Param* Animator::ParamByHash(int hash) const {
  for (const auto& [key, param] : params_) {
    if (key == hash) return &param;
  }
  return nullptr;
}
Animator::Param* Animator::ParamByHash(int hash) {
  return const_cast<Param*>(std::as_const(*this).ParamByHash(hash));
}

void Animator::SetFloat(int hash, float v) {
  if (Param* p = FindParam(hash, AnimatorParameterType::Float, "SetFloat")) p->value = v;
}
float Animator::GetFloat(int hash) const {
  const Param* p = FindParam(hash, AnimatorParameterType::Float, "GetFloat");
  return p ? p->value : 0;
}
// Every parameter type is stored as a float, which holds whole numbers exactly up to 16,777,216
// either way.
void Animator::SetInteger(int hash, int v) {
  if (Param* p = FindParam(hash, AnimatorParameterType::Int, "SetInteger"))
    p->value = static_cast<float>(v);
}
int Animator::GetInteger(int hash) const {
  const Param* p = FindParam(hash, AnimatorParameterType::Int, "GetInteger");
  return p ? static_cast<int>(p->value) : 0;
}
void Animator::SetBool(int hash, bool v) {
  if (Param* p = FindParam(hash, AnimatorParameterType::Bool, "SetBool"))
    p->value = v ? 1.0f : 0.0f;
}
bool Animator::GetBool(int hash) const {
  const Param* p = FindParam(hash, AnimatorParameterType::Bool, "GetBool");
  return p && p->value != 0;
}
// The value stays set until a transition that names it is taken or ResetTrigger clears it; setting
// it twice counts once.
void Animator::SetTrigger(int hash) {
  if (Param* p = FindParam(hash, AnimatorParameterType::Trigger, "SetTrigger")) p->value = 1;
}
void Animator::ResetTrigger(int hash) {
  if (Param* p = FindParam(hash, AnimatorParameterType::Trigger, "ResetTrigger")) p->value = 0;
}

// Never returns zero or less, so callers can divide by it. A state without a usable clip length
// counts as one second long.
float Animator::Length(int state) const {
  if (!controller_ || state < 0) return 1;
  const auto& clip = controller_->states[static_cast<size_t>(state)].clip;
  return clip && clip->length > 0 ? clip->length : 1;
}

float Animator::Normalized(const Playing& p) const {
  return p.time / Length(p.state);
}

const std::string& Animator::currentStateName() const {
  if (!controller_ || current_.state < 0) return kNone;
  return controller_->states[static_cast<size_t>(current_.state)].name;
}

const std::string& Animator::nextStateName() const {
  if (!controller_ || !next_) return kNone;
  return controller_->states[static_cast<size_t>(next_->state)].name;
}

// Not wrapped for looping clips: 2.5 means halfway through the third pass.
float Animator::currentNormalizedTime() const {
  return Normalized(current_);
}

// Cuts to the state, dropping any fade, and writes the pose at once instead of waiting for the
// next Advance.
void Animator::Play(const std::string& state, float normalizedTime) {
  const int s = FindState(state);
  if (s < 0) return ReportOnce("no state \"" + state + "\"");
  next_.reset();
  current_ = {s, normalizedTime * Length(s)};
  ApplyPose();
}

// The fraction is of the current state's clip even when a fade is already running: 0.25 of a 2 s
// clip fades for 0.5 s.
void Animator::CrossFade(const std::string& state, float normalizedDuration) {
  CrossFadeInFixedTime(state, normalizedDuration * Length(current_.state));
}

void Animator::CrossFadeInFixedTime(const std::string& state, float seconds) {
  const int s = FindState(state);
  if (s < 0) return ReportOnce("no state \"" + state + "\"");
  StartTransition(s, seconds);
}

// With no duration or no state to leave, this is a cut. Otherwise a fade already running has its
// entering state replaced, while current_ stays the leaving one.
void Animator::StartTransition(int to, float seconds) {
  if (seconds <= 0 || current_.state < 0) {
    next_.reset();
    current_ = {to, 0};
    return;
  }
  next_ = Playing{to, 0};
  fadeElapsed_ = 0;
  fadeDuration_ = seconds;
}

// All conditions must hold, and an empty list passes. An unknown parameter fails the transition
// without logging.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const Param* param = ParamByHash(StringToHash(c.parameter));
    if (!param) return false;
    const float v = param->value;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = v != 0;
        break;
      case ConditionMode::IfNot:
        ok = v == 0;
        break;
      case ConditionMode::Greater:
        ok = v > c.threshold;
        break;
      case ConditionMode::Less:
        ok = v < c.threshold;
        break;
      case ConditionMode::Equals:
        ok = v == c.threshold;
        break;
      case ConditionMode::NotEqual:
        ok = v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Clears just the triggers this transition names; others stay set for later transitions.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions) {
    Param* param = ParamByHash(StringToHash(c.parameter));
    if (param && param->type == AnimatorParameterType::Trigger) param->value = 0;
  }
}

// The first transition in the controller's order that qualifies wins, and at most one starts per
// call.
void Animator::CheckTransitions(float previousNormalized) {
  if (!controller_ || current_.state < 0 || next_) return;
  const std::string& from = currentStateName();
  const float now = Normalized(current_);
  for (const AnimatorTransition& t : controller_->transitions) {
    if (!t.from.empty() && t.from != from) continue;
    if (t.to == from && t.from.empty()) continue;  // "any state" does not restart itself
    // Fires in the step that crosses the exit time. With exitTime 0.75 on a 2 s clip, moving from
    // 1.4 s to 1.6 s goes from 0.7 to 0.8 and passes; the next step starts at 0.8 and does not.
    if (t.hasExitTime && !(previousNormalized < t.exitTime && now >= t.exitTime)) continue;
    if (!t.hasExitTime && t.conditions.empty()) continue;  // would fire every frame
    if (!ConditionsHold(t)) continue;
    // Resolved before the triggers are consumed, so a missing target uses none up and later
    // transitions still get their chance.
    const int to = FindState(t.to);
    if (to < 0) {
      ReportOnce("transition to missing state \"" + t.to + "\"");
      continue;
    }
    ConsumeTriggers(t);
    StartTransition(to, t.duration);
    return;
  }
}

void Animator::Start() {
  ApplyPose();
}

void Animator::Update() {
  Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::Advance(float seconds) {
  if (!controller_ || current_.state < 0) return;
  const auto stateSpeed = [&](int s) {
    return controller_->states[static_cast<size_t>(s)].speed * speed;
  };
  // Must be read before the clock moves, since the exit time test needs both ends of the step.
  const float before = Normalized(current_);
  current_.time += seconds * stateSpeed(current_.state);
  // No transitions are checked during a fade, so triggers set meanwhile wait until it is over.
  if (next_) {
    next_->time += seconds * stateSpeed(next_->state);
    // Fade time ignores the speeds, which scale only the clips' clocks.
    fadeElapsed_ += seconds;
    if (fadeElapsed_ >= fadeDuration_) {
      // The entering state keeps the time it gathered during the fade, so its clip runs on without
      // a jump.
      current_ = *next_;
      next_.reset();
    }
  } else {
    CheckTransitions(before);
  }
  ApplyPose();
}

// The leaving state is written first at full weight, then the entering one blends over what that
// pass left on the targets, so the order matters. At 0.1 s of a 0.4 s fade w is 0.25, and x values
// of 0 and 8 give 2.
void Animator::ApplyPose() {
  if (!controller_ || current_.state < 0) return;
  if (next_) {
    const float w = fadeDuration_ > 0 ? Mathf::Clamp01(fadeElapsed_ / fadeDuration_) : 1;
    SampleInto(current_, 1, true);
    SampleInto(*next_, w, false);
  } else {
    SampleInto(current_, 1, true);
  }
}

void Animator::SampleInto(const Playing& p, float weight, bool first) {
  const auto& clip = controller_->states[static_cast<size_t>(p.state)].clip;
  if (!clip) return;
  // An infinite or NaN time (an absurd speed) samples the clip's start.
  float t = std::isfinite(p.time) ? p.time : 0.0f;
  // A looping time wraps, so 5 s into a 2 s clip samples 1 s. Otherwise the end is held, and
  // Sample holds the first key for negative times.
  if (clip->loop) {
    t = Mathf::Repeat(t, clip->length > 0 ? clip->length : 1);
  } else {
    t = std::min(t, clip->length);
  }
  for (const AnimationTrack& track : clip->tracks) {
    Transform* target = track.path.empty() ? transform() : transform()->Find(track.path);
    if (!target) {
      ReportOnce("clip \"" + clip->name + "\" animates missing child \"" + track.path + "\"");
      continue;
    }
    const Vector4 v = Sample(track, t);
    // The first pass ignores the target's present value; the second mixes from it by weight.
    auto blend = [&](Vector4 current) { return first ? v : Lerp4(current, v, weight); };
    switch (track.property) {
      case AnimatedProperty::LocalPosition: {
        const Vector3 c = target->localPosition();
        const Vector4 r = blend({c.x, c.y, c.z, 0});
        target->SetLocalPosition({r.x, r.y, r.z});
        break;
      }
      case AnimatedProperty::LocalScale: {
        const Vector3 c = target->localScale();
        const Vector4 r = blend({c.x, c.y, c.z, 0});
        target->SetLocalScale({r.x, r.y, r.z});
        break;
      }
      // From 350 to 10 degrees the difference is +20, so half weight gives 360 rather than
      // swinging back through 180.
      case AnimatedProperty::RotationZ: {
        // Blend along the shorter way round (the current angle is only read for a blend).
        const float angle = first ? v.x : [&] {
          const float c = target->localEulerAngles().z;
          return c + Mathf::DeltaAngle(c, v.x) * weight;
        }();
        // Writes the x and y angles as zero, so a track of this kind owns the target's whole local
        // rotation.
        target->SetLocalEulerAngles({0, 0, angle});
        break;
      }
      case AnimatedProperty::Color:
        if (auto* sr = target->gameObject()->GetComponent<SpriteRenderer>()) {
          const Vector4 r = blend({sr->color.r, sr->color.g, sr->color.b, sr->color.a});
          sr->color = {r.x, r.y, r.z, r.w};
        }
        break;
      case AnimatedProperty::Sprite:
        if (auto* sr = target->gameObject()->GetComponent<SpriteRenderer>()) {
          // Sprites cannot be mixed, so the entering state's sprite takes over halfway through the
          // fade.
          if (first || weight >= 0.5f) {
            const std::string& name = SpriteAt(track, t);
            // Comparing names avoids setting the same sprite again every frame; a key without a
            // name leaves the present one.
            if (!name.empty() && (!sr->sprite || sr->sprite->name != name)) sr->SetSprite(name);
          }
        }
        break;
    }
  }
}

}  // namespace engine
