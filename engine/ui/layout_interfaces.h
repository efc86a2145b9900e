#pragma once
// What the layout pass asks of components. Sizes are in canvas units; a negative value means
// "no opinion" and leaves the choice to components of lower priority or to the default.
namespace engine::ui {

// Reports the sizes it would like. Horizontal input is computed before vertical input, children
// before parents.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  virtual int layoutPriority() const { return 0; }
};

// Sets sizes and places: parents before children, horizontal before vertical.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// A controller of its children's rectangles.
class ILayoutGroup : public ILayoutController {};
// A controller of its own rectangle (run before the groups on the same object).
class ILayoutSelfController : public ILayoutController {};

// An object that layout groups leave alone.
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

}  // namespace engine::ui
