#pragma once
// An overlay kept on the scene registry's stack while it is open (every modal popup).
class IOverlayUI {
 public:
  virtual ~IOverlayUI() = default;
  virtual void OnUIEnabled() = 0;
  virtual void OnUIDisabled() = 0;
};
