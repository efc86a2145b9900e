/*
 * Keeps hand-set sizes and the ignore flag, answers the layout interfaces from them, and marks the
 * layout whenever one of them really changes.
 */
#pragma once
// Sizes given by hand to the layout group above, or a request to be left out of it.
#include "engine/scene/component.h"
#include "engine/ui/layout_interfaces.h"

namespace engine::ui {

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
 public:
  bool ignoreLayout() const override { return ignoreLayout_; }
  void SetIgnoreLayout(bool v);
  float minWidth() const override { return minWidth_; }
  float minHeight() const override { return minHeight_; }
  float preferredWidth() const override { return preferredWidth_; }
  float preferredHeight() const override { return preferredHeight_; }
  float flexibleWidth() const override { return flexibleWidth_; }
  float flexibleHeight() const override { return flexibleHeight_; }
  int layoutPriority() const override { return layoutPriority_; }
  // Negative: no opinion.
  void SetMinWidth(float v) { Set(minWidth_, v); }
  void SetMinHeight(float v) { Set(minHeight_, v); }
  void SetPreferredWidth(float v) { Set(preferredWidth_, v); }
  void SetPreferredHeight(float v) { Set(preferredHeight_, v); }
  void SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
  void SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }
  void SetLayoutPriority(int v);

  // Enabling and disabling both mark the layout, since either can change whether these values
  // count.
  void OnEnable() override { MarkDirty(); }
  void OnDisable() override { MarkDirty(); }
  // A new parent can mean a different group above, which has to be laid out with this child in it.
  void OnTransformParentChanged() override { MarkDirty(); }

 private:
  // The six size setters share this, so the change check and the marking are in one place.
  void Set(float& field, float v);
  void MarkDirty();
  bool ignoreLayout_ = false;
  // Starting at -1 leaves a new element without an opinion on any size until a setter is called.
  float minWidth_ = -1, minHeight_ = -1, preferredWidth_ = -1, preferredHeight_ = -1;
  float flexibleWidth_ = -1, flexibleHeight_ = -1;
  int layoutPriority_ = 1;
};

}  // namespace engine::ui
