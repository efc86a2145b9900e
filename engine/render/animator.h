#pragma once
// Authored animation: states playing clips of keyed values (position, scale, z rotation,
// sprite colour, sprite), parameters by name or hash, transitions on conditions or at exit
// time, and cross-fades that blend the leaving state into the entering one.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

enum class AnimatedProperty { LocalPosition, LocalScale, RotationZ, Color, Sprite };

struct AnimationKey {
  float time = 0;
  Vector4 value;       // xyz for vectors, x for the angle, rgba for colours
  std::string sprite;  // sprite keys switch without blending
};

struct AnimationTrack {
  std::string path;  // child path from the animator's object ("" = the object itself)
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  std::vector<AnimationKey> keys;  // by time
};

struct AnimationClip {
  std::string name;
  float length = 1;
  bool loop = true;
  std::vector<AnimationTrack> tracks;
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // "" = from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // normalised time of the leaving state
  float duration = 0;  // seconds of cross-fade
};

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0;  // float, int and bool (non-zero = true) defaults
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // may be empty: the state holds the pose
  float speed = 1;
};

struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::string defaultState;  // "" = the first state
  std::vector<AnimatorTransition> transitions;
};

class Animator : public Component {
 public:
  static int StringToHash(const std::string& name);

  float speed = 1;
  bool useUnscaledTime = false;

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // Unknown parameters, or a parameter of another type, log once and are left alone.
  void SetFloat(const std::string& name, float v) { SetFloat(StringToHash(name), v); }
  void SetFloat(int hash, float v);
  float GetFloat(const std::string& name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int hash) const;
  void SetInteger(const std::string& name, int v) { SetInteger(StringToHash(name), v); }
  void SetInteger(int hash, int v);
  int GetInteger(const std::string& name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int hash) const;
  void SetBool(const std::string& name, bool v) { SetBool(StringToHash(name), v); }
  void SetBool(int hash, bool v);
  bool GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int hash) const;
  void SetTrigger(const std::string& name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int hash);
  void ResetTrigger(const std::string& name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int hash);

  // Jumps to a state (unknown names log once and change nothing).
  void Play(const std::string& state, float normalizedTime = 0);
  // Blends into a state over a fraction of the current state's length.
  void CrossFade(const std::string& state, float normalizedDuration);
  void CrossFadeInFixedTime(const std::string& state, float seconds);

  const std::string& currentStateName() const;
  float currentNormalizedTime() const;
  bool isInTransition() const { return next_.has_value(); }
  const std::string& nextStateName() const;

  // Moves time on by `seconds` (Update does this with the frame's delta).
  void Advance(float seconds);
  void Start() override;
  void Update() override;

 private:
  struct Param {
    AnimatorParameterType type;
    float value;
    std::string name;
  };
  struct Playing {
    int state = -1;
    float time = 0;  // seconds into the clip (unwrapped)
  };
  int FindState(const std::string& name) const;
  Param* FindParam(int hash, AnimatorParameterType type, const char* action);
  const Param* FindParam(int hash, AnimatorParameterType type, const char* action) const;
  Param* ParamByHash(int hash);
  const Param* ParamByHash(int hash) const;
  float Length(int state) const;
  float Normalized(const Playing& p) const;
  bool ConditionsHold(const AnimatorTransition& t) const;
  void ConsumeTriggers(const AnimatorTransition& t);
  void StartTransition(int to, float seconds);
  void CheckTransitions(float previousNormalized);
  void ApplyPose();
  void SampleInto(const Playing& p, float weight, bool first);
  void ReportOnce(const std::string& message) const;

  std::shared_ptr<const AnimatorController> controller_;
  // By name hash; a handful per animator, kept together in memory (read every frame).
  std::vector<std::pair<int, Param>> params_;
  Playing current_;
  std::optional<Playing> next_;
  float fadeElapsed_ = 0, fadeDuration_ = 0;
  mutable std::vector<std::string> reported_;
};

}  // namespace engine
