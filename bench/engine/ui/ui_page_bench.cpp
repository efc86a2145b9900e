// Layout and drawing of a 200-element page (100 rows of an icon and a label in a column with
// a size fitter, inside a clipped scroll view), through the null backend.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/application.h"
#include "engine/render/null_render_backend.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"

namespace engine::ui {
namespace {

// Builds one scrolling page and times its forced layout, its drawing, and the two together. Each
// benchmark makes its own Page, which sets the screen size, creates the canvas, the masked view
// and the rows, and steps the world once so the page is ready before timing. Drawing goes through
// UiSystem between the painter's BeginFrame and EndFrame, with a null backend, so the figures
// cover the UI code and not real pixel output.
RectTransform* Rect(const std::string& name, Transform* parent) {
  return GetRectTransform(GameObject::CreateWith<RectTransform>(name, parent));
}

// The world is a member, so it exists before the constructor body creates objects in it. The
// content pointer is borrowed from that world and is good only while the Page lives.
struct Page {
  Page() {
    Application::SetScreenSize(540, 960);
    GameObject* root = GameObject::CreateWith<RectTransform>("canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>()->matchWidthOrHeight = 1;
    RectTransform* view = Rect("view", root->transform());
    // Anchors at opposite corners with a zero size delta make the view fill the canvas.
    view->SetAnchors({0, 0}, {1, 1});
    view->SetSizeDelta({});
    view->gameObject()->AddComponent<RectMask2D>();
    content = Rect("content", view);
    // Anchored across the view's top edge with a top-centre pivot, so the height set by the fitter
    // extends downwards.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(8);
    // Without forced expansion the rows keep their preferred height: 100 rows of 120 plus 99 gaps
    // of 8 give 12,792 units.
    column->SetChildForceExpandHeight(false);
    content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 100; ++i) {
      RectTransform* row = Rect("row", content);
      row->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(120);
      auto* icon = Rect("icon", row);
      icon->SetAnchors({0, 0.5f}, {0, 0.5f});
      icon->SetSizeDelta({100, 100});
      // With a centred pivot the 100-wide icon spans 20 to 120 from the row's left edge, so the
      // label starting at 140 leaves a gap of 20.
      icon->SetAnchoredPosition({70, 0});
      icon->gameObject()->AddComponent<Image>()->SetColor(Color(0.3f, 0.6f, 0.9f, 1));
      auto* label = Rect("label", row);
      label->SetAnchors({0, 0}, {1, 1});
      label->SetOffsetMin({140, 0});
      label->SetOffsetMax({0, 0});
      label->gameObject()->AddComponent<Text>()->SetText("Row " + std::to_string(i));
    }
    world.Step(1.0f / 60);
  }
  World world;
  RectTransform* content;
};

void BM_UiPageLayout(benchmark::State& state) {
  Page page;
  for (auto _ : state) {
    // The rebuild is forced because nothing on the page changes between iterations.
    LayoutRebuilder::ForceRebuildLayoutImmediate(page.content);
  }
}
BENCHMARK(BM_UiPageLayout)->Unit(benchmark::kMicrosecond);

void BM_UiPageDraw(benchmark::State& state) {
  Page page;
  NullRenderBackend backend(540, 960);
  // The painter and the texture cache are built on the backend, so they are declared after it and
  // destroyed before it.
  Painter painter(backend);
  TextureCache textures(backend);
  for (auto _ : state) {
    painter.BeginFrame(Color::black());
    UiSystem::Get().Draw(painter, textures);
    painter.EndFrame();
  }
  // Taken after the loop, so it is the count of the last frame and does not grow with the
  // iterations.
  state.counters["drawn"] = UiSystem::Get().lastDrawnGraphics();
}
BENCHMARK(BM_UiPageDraw)->Unit(benchmark::kMicrosecond);

void BM_UiPageLayoutAndDraw(benchmark::State& state) {
  Page page;
  NullRenderBackend backend(540, 960);
  Painter painter(backend);
  TextureCache textures(backend);
  for (auto _ : state) {
    // Layout runs before drawing, so each frame is drawn from the rectangles just computed.
    LayoutRebuilder::ForceRebuildLayoutImmediate(page.content);
    painter.BeginFrame(Color::black());
    UiSystem::Get().Draw(painter, textures);
    painter.EndFrame();
  }
}
BENCHMARK(BM_UiPageLayoutAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine::ui
