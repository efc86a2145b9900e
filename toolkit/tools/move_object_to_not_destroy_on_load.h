#pragma once
// Carries its object across every later scene load. Only one such object exists: another one
// made later destroys its own object at once.
#include "engine/scene/component.h"

namespace Tools {

class MoveObjectToNotDestroyOnLoad : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  static MoveObjectToNotDestroyOnLoad* Current() { return Instance.get(); }

 private:
  static inline engine::Ref<MoveObjectToNotDestroyOnLoad> Instance;
};

}  // namespace Tools
