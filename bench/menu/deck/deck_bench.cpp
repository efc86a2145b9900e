// What one drawn fragment costs the deck page: every troop card re-checks its badge, and each
// check of an unlocked troop writes the preference store. A ten draw raises this ten times.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/game_manager.h"
#include "core/ui/ui_builders.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "engine/storage/preference_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "menu/deck/deck_view.h"
#include "menu/deck/deck_view_builder.h"
#include "menu/deck/troop_draw_popup.h"
#include "menu/shell/main_menu_ui_controller.h"

namespace {

struct DeckPage {
  std::string path;
  engine::World world;
  DeckView* view = nullptr;
  DeckPage() {
    // HUBLINE_BENCH_DIR picks the file system to measure on (default /tmp).
    const char* base = getenv("HUBLINE_BENCH_DIR");
    std::string pattern = std::string(base ? base : "/tmp") + "/hubline-bench-XXXXXX";
    path = mkdtemp(pattern.data());
    engine::Application::SetPersistentDataPath(path);
    engine::PreferenceStore::Reload();
    engine::Log::SetEcho(false);
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    engine::Application::SetScreenSize(1080, 1920);
    world.BeginBuild();
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->allHeroData = LoadShippedTroopCatalogue();
    gm->isDebug = false;
    engine::GameObject* canvasObj =
        engine::GameObject::CreateWith<engine::ui::RectTransform>("MenuCanvas");
    auto* canvas = canvasObj->AddComponent<engine::ui::Canvas>();
    canvasObj->AddComponent<engine::ui::CanvasScaler>()->Apply();
    MenuPageContext context;
    context.page = MakeAnchoredRect("DeckPage", canvasObj->transform(), {0, 0}, {1080, 1920});
    context.canvas = canvas;
    context.root = canvasObj->AddComponent<MainMenuUiController>();
    view = dynamic_cast<DeckView*>(BuildDeckView(context));
    world.EndBuild();
    // Every troop unlocked, so every card writes its key.
    gm->GetPlayerData().currentWorldId = 10;
    gm->SetGameplayTutorialAsFinished();
    world.StepSeconds(0.2f);
  }
  ~DeckPage() { std::filesystem::remove_all(path); }
};

void BM_FragmentBadgeSweep(benchmark::State& state) {
  DeckPage page;
  if (!page.view || !page.view->IsDeckReady()) {
    state.SkipWithError("the deck page did not start");
    return;
  }
  for (auto _ : state) TroopDrawPopup::OnFragmentGenerated.Invoke();
  state.counters["cards"] =
      static_cast<double>(page.view->DeployedCards().size() + page.view->UndeployedCards().size());
}
BENCHMARK(BM_FragmentBadgeSweep)->Unit(benchmark::kMicrosecond);

}  // namespace
