#include "battle/ui/game_over_builder.h"

#include "battle/ui/game_over_ui_panel_popup.h"
#include "battle/ui/ui_parts.h"
#include "core/ui/ui_builders.h"

using engine::Color;
using engine::Vector2;
using engine::ui::RectTransform;

namespace {

const Color kVictory = Color::FromBytes(255, 193, 7);
const Color kDefeat = Color::FromBytes(239, 83, 80);

engine::ui::CanvasGroup* Group(RectTransform* rect) {
  auto* group = rect->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  group->alpha = 0;
  return group;
}

// The title picture of one panel: a big icon over a word.
engine::GameObject* ResultPanel(const std::string& name, engine::Transform* parent,
                                const std::string& icon, const std::string& title, Color color,
                                engine::ui::CanvasGroup*& image) {
  RectTransform* panel = BattleUi::Rect(name, parent, {0, 300}, {900, 420});
  RectTransform* picture = BattleUi::Rect("Image", panel, {0, 0}, {900, 420});
  image = Group(picture);
  RectTransform* glyph = BattleUi::Rect("Icon", picture, {0, 70}, {240, 240});
  BattleUi::Panel(glyph, icon, Color::white())->raycastTarget = false;
  RectTransform* word = BattleUi::Rect("Title", picture, {0, -130}, {880, 150});
  BattleUi::Label(word, title, 120, color, true);
  panel->gameObject()->SetActive(false);
  return panel->gameObject();
}

void RewardRow(engine::Transform* parent, int index, const std::string& icon) {
  RectTransform* row =
      BattleUi::Rect("Reward" + std::to_string(index), parent,
                     {0, -static_cast<float>(index) * 150.0f}, {620, 130}, {0.5f, 1});
  row->SetPivot({0.5f, 1});
  Group(row);
  BattleUi::Panel(row, "ui_panel", Color(1, 1, 1, 0.12f))->raycastTarget = false;
  RectTransform* picture = BattleUi::Rect("Icon", row, {90, 0}, {160, 160}, {0, 0.5f});
  BattleUi::Panel(picture, icon, Color::white())->raycastTarget = false;
  RectTransform* number = BattleUi::Rect("Number", row, {-40, 0}, {360, 110}, {1, 0.5f});
  number->SetPivot({1, 0.5f});
  BattleUi::Label(number, "0", 84, Color::white(), true)
      ->SetAlignment(engine::ui::TextAnchor::MiddleRight);
}

}  // namespace

GameOverUIPanelPopup* BuildGameOverPopupUnder(engine::Transform* canvas) {
  PopupFrame frame = BuildPopupFrame(canvas, "GameOverUIPanelPopup", {960, 1400});
  frame.panelImage->SetColor(Color::FromBytes(38, 50, 56, 245));
  auto* popup = frame.root->AddComponent<GameOverUIPanelPopup>();
  popup->SetPopupParts(frame.darkBg, frame.bg, frame.canvasGroup);

  engine::ui::CanvasGroup* image = nullptr;
  popup->victoryPanel =
      ResultPanel("VictoryPanel", frame.bg, "icon_trophy", "Victory!", kVictory, image);
  popup->victoryImage = image;
  popup->defeatPanel = ResultPanel("DefeatPanel", frame.bg, "icon_fence", "Defeat", kDefeat, image);
  popup->defeatImage = image;

  RectTransform* divider = BattleUi::Rect("LineDivider", frame.bg, {0, 40}, {760, 8});
  BattleUi::Panel(divider, "ui_bar", Color(1, 1, 1, 0.6f))->raycastTarget = false;
  popup->lineDivider = Group(divider);

  RectTransform* rows = BattleUi::Rect("RewardItems", frame.bg, {0, -20}, {620, 300});
  rows->SetPivot({0.5f, 1});
  RewardRow(rows, 0, "icon_coin");
  RewardRow(rows, 1, "icon_skill_token");
  popup->rewardItemsContainer = rows;

  BattleUi::LabelledButton cont = BattleUi::Button("ContinueButton", frame.bg, {0, -520},
                                                   {560, 150}, "Tap to continue", kVictory);
  cont.label->SetFontSize(56);
  popup->continueBtn = cont.button;
  popup->touchToContinue = Group(engine::ui::GetRectTransform(cont.button->gameObject()));
  cont.button->onClick.AddPersistentListener(popup, &GameOverUIPanelPopup::OnClickContinue);
  cont.button->SetInteractable(false);
  popup->rewardData = LoadShippedRewardData();
  return popup;
}

GameOverUIPanelPopup* BuildGameOverPopup(engine::Camera* camera) {
  engine::ui::Canvas* canvas = BattleUi::ScreenCanvas("GameOverCanvas", nullptr, camera, 60);
  return BuildGameOverPopupUnder(canvas->transform());
}
