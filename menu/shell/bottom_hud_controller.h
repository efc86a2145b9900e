#pragma once
// The menu's tab bar: three tabs (deck, battle, skill) and the highlight that slides under the
// selected one. The bar is a third of the reference width per tab: 1536 units wide on tablets,
// 1080 on phones, as wide as the menu canvas.
#include "core/types/game_types.h"
#include "engine/event/event.h"
#include "engine/ui/rect_transform.h"
#include "menu/shell/bottom_hud_section.h"

class BottomHudController : public engine::Component {
 public:
  static constexpr float kPhoneWidth = 1080;
  static constexpr float kTabletWidth = 1536;

  engine::Ref<engine::ui::RectTransform> sectionSelectImgRect;
  engine::Ref<BottomHudSection> deckSection;
  engine::Ref<BottomHudSection> battleSection;
  engine::Ref<BottomHudSection> skillSection;
  UI_VIEW currentSelectedView = UI_VIEW::BATTLE;
  float screenWidth = kPhoneWidth;

  static inline engine::Event<> OnSkillSectionSelected;
  static inline engine::Event<> OnDeckSectionSelected;
  static inline engine::Event<> OnBattleSectionSelected;

  BottomHudSection* DeckSection() const { return deckSection.get(); }

  // The reference width for this screen.
  static float WidthForScreen();

  void Start() override;
  void SetView(UI_VIEW sectionType);
};
