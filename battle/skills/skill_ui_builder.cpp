/*
 * Assembles the skill popup in code: a frame, a headline and a row of three cards, each wired to
 * its SkillCardInGame component. BuildCard creates the visual parts and stores them in the
 * component's fields, which the popup later fills through SetAndShow. The popup receives the cards
 * in display order, and that order links a card to its pool index.
 */
#include "battle/skills/skill_ui_builder.h"

#include "battle/skills/skill_catalogue.h"
#include "battle/skills/skill_panel_popup.h"
#include "battle/ui/ui_parts.h"
#include "core/ui/ui_builders.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"

using engine::Color;
using engine::Vector2;
using engine::ui::RectTransform;

namespace {

const Vector2 kCardSize{320, 600};
// Distance between card centres, not edges: 336 less the 320 width leaves 16 between neighbours.
// Three cards span 2 * 336 + 320 = 992, inside the 1040 wide holder.
constexpr float kCardGap = 336;
const Color kCardColor = Color::FromBytes(255, 248, 225);
const Color kGold = Color::FromBytes(255, 193, 7);
const Color kMarkEmpty = Color::FromBytes(176, 190, 197);

engine::ui::Image* Picture(RectTransform* rect, const std::string& sprite, Color color) {
  engine::ui::Image* image = BattleUi::Panel(rect, sprite, color);
  // Decoration must not catch taps, or it would block the card's button beneath it.
  image->raycastTarget = false;
  return image;
}

SkillCardInGame* BuildCard(engine::Transform* parent, int index) {
  // Index 0, 1 and 2 give x = -336, 0 and 336; subtracting 1 centres the row for exactly three
  // cards.
  RectTransform* rect = BattleUi::Rect("SkillCard" + std::to_string(index), parent,
                                       {kCardGap * static_cast<float>(index - 1), 0}, kCardSize);
  engine::ui::Image* face = BattleUi::Panel(rect, "ui_card", kCardColor);
  auto* card = rect->gameObject()->AddComponent<SkillCardInGame>();
  auto* button = rect->gameObject()->AddComponent<engine::ui::Button>();
  button->targetGraphic = face;
  // The card answers a tap with its own pulse; no tint when the choice locks the cards.
  button->transition = engine::ui::Selectable::Transition::None;
  button->onClick.AddPersistentListener(card, &SkillCardInGame::OnClickCard);
  card->cardBtn = button;

  RectTransform* iconBg = BattleUi::Rect("IconHolder", rect, {0, 165}, {200, 200});
  Picture(iconBg, "circle", Color::FromBytes(224, 242, 241));
  card->iconImg =
      Picture(BattleUi::Rect("Icon", iconBg, {0, 0}, {150, 150}), "icon_star", Color::white());

  RectTransform* title = BattleUi::Rect("Title", rect, {0, 25}, {296, 70});
  card->titleTxt = BattleUi::Label(title, "", 42, BattleUi::kInk, true);
  // The text may shrink from 42 down to 24 so that longer titles fit the box.
  card->titleTxt->SetBestFit(true, 24, 42);

  RectTransform* desc = BattleUi::Rect("Description", rect, {0, -115}, {290, 190});
  card->descriptionTxt = BattleUi::Label(desc, "", 32, Color::FromBytes(69, 90, 100));
  card->descriptionTxt->SetWrap(true);
  card->descriptionTxt->SetBestFit(true, 20, 32);

  RectTransform* marks = BattleUi::Rect("Marks", rect, {0, -245}, {296, 44});
  auto* row = marks->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
  row->SetSpacing(14);
  row->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
  // The row only places the marks: control and expansion are off, so they keep their 40 by 40
  // size.
  row->SetChildControlWidth(false);
  row->SetChildControlHeight(false);
  row->SetChildForceExpandWidth(false);
  row->SetChildForceExpandHeight(false);
  // One mark per possible use, up to the limit the catalogue enforces. Five marks with four gaps
  // take 5 * 40 + 4 * 14 = 256 of the 296 available.
  for (int i = 0; i < kMostSkillUses; ++i) {
    RectTransform* mark = BattleUi::Rect("Mark" + std::to_string(i), marks, {0, 0}, {40, 40});
    Picture(mark, "circle", kMarkEmpty);
    // The fill is a child of its mark and 10 smaller, which leaves a rim of 5 all round.
    RectTransform* fill = BattleUi::Rect("Fill", mark, {0, 0}, {30, 30});
    Picture(fill, "circle", kGold);
  }
  card->selectionCountItemsHolderT = marks;

  // The outline reaches 14 beyond each card edge, just within the 16 between cards. It starts
  // switched off.
  RectTransform* glow = BattleUi::Rect("Highlight", rect, {0, 0}, kCardSize + Vector2{28, 28});
  card->highlightImg = Picture(glow, "ui_panel_outline", kGold);
  glow->gameObject()->SetActive(false);

  card->contentHolders = {rect, iconBg, title, desc, marks};
  return card;
}

}  // namespace

SkillPanelPopup* BuildSkillPanelPopupUnder(engine::Transform* canvas) {
  PopupFrame frame = BuildPopupFrame(canvas, "SkillPanelPopup", {1044, 900});
  frame.panelImage->SetColor(Color::FromBytes(55, 71, 79, 235));
  RectTransform* title = BattleUi::Rect("Title", frame.bg, {0, 370}, {900, 100});
  BattleUi::Label(title, "Level up! Pick a skill", 60, Color::white(), true);

  RectTransform* cards = BattleUi::Rect("Cards", frame.bg, {0, -40}, {1040, 620});
  auto* popup = frame.root->AddComponent<SkillPanelPopup>();
  popup->SetPopupParts(frame.darkBg, frame.bg, frame.canvasGroup);
  for (int i = 0; i < 3; ++i) {
    SkillCardInGame* card = BuildCard(cards, i);
    // Inactive from the start, so no blank card appears before the first opening.
    card->gameObject()->SetActive(false);
    // Must follow index order, since the popup fills card i from the i-th drawn pool index.
    popup->skillSelectionCards.push_back(card);
  }
  return popup;
}

SkillPanelPopup* BuildSkillPanelPopup(engine::Camera* camera) {
  engine::ui::Canvas* canvas = BattleUi::ScreenCanvas("SkillCanvas", nullptr, camera, 50);
  return BuildSkillPanelPopupUnder(canvas->transform());
}
