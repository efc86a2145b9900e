#pragma once
// The two showcases over a stand-in menu: a deck tab and a skill tab to fly to, the catalogue of
// five troops (0 and 1 at world 0, 2 the fire wizard at world 0 after the gameplay tutorial,
// 3 at world 1, 4 at world 2) and a watch on the finished event.
#include <vector>

#include "core/ui/flyobject_manager.h"
#include "engine/time/time.h"
#include "menu/showcase/feature_showcase_popup.h"
#include "menu/showcase/new_troop_unlocked_popup.h"
#include "menu/showcase/unlock_showcases.h"
#include "tests/menu/troop_popup/menu_fixture.h"

class ShowcaseFixture {
 public:
  static constexpr float kFrame = 1.0f / 60;

  explicit ShowcaseFixture(int width = 1080, int height = 1920)
      : menu({MakeTroop(0, 15, 14), MakeTroop(1, 15, 14), MakeTroop(2, 15, 14),
              MakeTroop(3, 15, 14, 1), MakeTroop(4, 15, 14, 2)},
             width, height) {
    deckTab = MakeAnchoredRect("DeckSection", menu.canvas(), {-360, 110}, {200, 160}, {0.5f, 0});
    skillTab = MakeAnchoredRect("SkillSection", menu.canvas(), {360, 110}, {200, 160}, {0.5f, 0});
    finishedSub = NewTroopUnlockedPopup::OnShowcaseFinished.Add(
        [this] { finishedAt.push_back(engine::Time::unscaledTime()); });
  }
  ~ShowcaseFixture() { NewTroopUnlockedPopup::OnShowcaseFinished.Remove(finishedSub); }

  // Builds the showcases; they start with the next frame. `features` replaces the authored list.
  void Build(std::vector<FeatureShowcaseData> features) {
    showcases = BuildUnlockShowcases(menu.canvas(), nullptr);
    showcases.features->featureShowcaseData = std::move(features);
  }

  void Step(float seconds) { menu.ui.world.StepSeconds(seconds); }
  // Runs until `popup`'s OK has popped up (at most 5 s); false when it never did.
  bool UntilOk(ShowcasePopup* popup) {
    for (int i = 0; i < 300; ++i) {
      if (popup->IsFeatureShowing() && popup->okButton->transform()->localScale().x > 0.99f)
        return true;
      menu.ui.world.Step(kFrame);
    }
    return false;
  }
  int IconsInFlight() const {
    FlyobjectManager* m = FlyobjectManager::GetInstance();
    return m ? static_cast<int>(m->gameObject()->children().size()) : 0;
  }

  MenuFixture menu;
  engine::ui::RectTransform* deckTab = nullptr;
  engine::ui::RectTransform* skillTab = nullptr;
  UnlockShowcases showcases;
  std::vector<float> finishedAt;
  engine::SubscriptionId finishedSub = 0;
};

inline FeatureShowcaseData Feature(int id, int world, const char* target = "") {
  FeatureShowcaseData f;
  f.featureId = id;
  f.unlockWorldId = world;
  f.featureName = "Feature" + std::to_string(id);
  f.image = "feature_deck";
  f.flyTargetName = target;
  return f;
}
