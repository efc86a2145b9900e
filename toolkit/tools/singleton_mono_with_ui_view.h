#pragma once
// A view (UIView) that any code can reach as the single instance of its type: looked up among
// all loaded objects, inactive ones included, on first use and cached. Destroying any view of
// the type clears the cache, so the next Get searches again.
#include "engine/scene/world.h"
#include "toolkit/tools/ui_view.h"

namespace Tools {

template <class T>
class SingletonMonoWithUiView : public UIView {
 public:
  static T* Get() {
    if (!_instance) _instance = engine::FindObjectOfType<T>(/*includeInactive=*/true);
    return _instance.get();
  }

  void OnDestroy() override { ReleaseInstance(); }

 protected:
  SingletonMonoWithUiView() = default;
  virtual void ReleaseInstance() { _instance.reset(); }

 private:
  static inline engine::Ref<T> _instance;
};

}  // namespace Tools
