/*
 * Assembles the level-end popup in code and wires its parts into the GameOverUIPanelPopup
 * component. BuildGameOverPopup makes a canvas and passes it to BuildGameOverPopupUnder, which
 * builds the frame, the two result panels with their animations, the divider, the reward rows and
 * the button. Parts that the popup fades in start at alpha 0. Some parts are later found by object
 * name, so the names given here must agree with those lookups.
 */
#include "battle/ui/game_over_builder.h"

#include "battle/ui/game_over_ui_panel_popup.h"
#include "battle/ui/level_end_animations.h"
#include "battle/ui/ui_parts.h"
#include "core/ui/ui_builders.h"

using engine::Color;
using engine::Vector2;
using engine::ui::RectTransform;

namespace {

const Color kVictory = Color::FromBytes(255, 193, 7);
const Color kDefeat = Color::FromBytes(239, 83, 80);

// Adds the alpha control that the popup's reveal fades, already at 0 so the part does not show
// before its turn.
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
  // The group goes on the picture and not on the panel, so fading the title leaves the glow and
  // particles, which are the panel's own children, unaffected.
  image = Group(picture);
  RectTransform* glyph = BattleUi::Rect("Icon", picture, {0, 70}, {240, 240});
  BattleUi::Panel(glyph, icon, Color::white())->raycastTarget = false;
  RectTransform* word = BattleUi::Rect("Title", picture, {0, -130}, {880, 150});
  BattleUi::Label(word, title, 120, color, true);
  // Both panels start switched off; the popup's ShowPanels turns on the one that matches the
  // result.
  panel->gameObject()->SetActive(false);
  return panel->gameObject();
}

// Behind a panel's title: a glow and, for the victory, turning light rays and confetti.
RectTransform* Glow(RectTransform* panel, Color color) {
  RectTransform* glow = BattleUi::Rect("BackgroundGlow", panel, {0, 30}, {760, 760});
  BattleUi::Panel(glow, "glow", color)->raycastTarget = false;
  // UI siblings draw in order, so being first puts the glow behind the title.
  glow->SetAsFirstSibling();
  return glow;
}

// Holds the settings common to both results. The rate and duration are left to the callers, and
// the victory also replaces the size range.
engine::UiParticles* Particles(RectTransform* panel, const std::string& name, Color color) {
  RectTransform* rect = BattleUi::Rect(name, panel, {0, 60}, {10, 10});
  auto* particles = rect->gameObject()->AddComponent<engine::UiParticles>();
  particles->color = color;
  particles->sizeMin = 18;
  particles->sizeMax = 34;
  particles->speedMin = 350;
  particles->speedMax = 700;
  particles->gravity = 700;
  particles->lifetimeMin = 1.2f;
  particles->lifetimeMax = 2.0f;
  particles->endScale = 0.6f;
  return particles;
}

void AddVictoryAnimation(engine::GameObject* panel, GameOverUIPanelPopup* popup) {
  auto* rect = engine::ui::GetRectTransform(panel);
  auto* anim = panel->AddComponent<AnimateVictory>();
  RectTransform* lights = BattleUi::Rect("Lights", rect, {0, 70}, {10, 10});
  for (int i = 0; i < 3; ++i) {
    RectTransform* light = BattleUi::Rect("Light" + std::to_string(i), lights, {0, 0}, {10, 10});
    for (int ray = 0; ray < 4; ++ray) {
      RectTransform* beam = BattleUi::Rect("Ray", light, {0, 0}, {70, 900});
      // Light 0 has beams at 0, 45, 90 and 135 degrees, light 1 at 30, 75, 120 and 165, light 2 at
      // 60, 105, 150 and 195, so no two beams share an angle.
      beam->SetLocalEulerAngles({0, 0, 30.0f * static_cast<float>(i) + 45.0f * ray});
      BattleUi::Panel(beam, "ui_bar", Color(1, 0.93f, 0.6f, 0.18f))->raycastTarget = false;
    }
    light->SetLocalScale({0, 0, 0});
    anim->rotatingLights.push_back(light);
  }
  // Moved to the front of the list before Glow does the same below. The glow therefore ends up
  // first and draws behind the rays, which draw behind the title.
  lights->SetAsFirstSibling();
  // One speed for each of the three lights made above; a change to the loop's count needs a change
  // here.
  anim->rotationSpeeds = {8, 12, 10};
  anim->backgroundGlow = Glow(rect, Color(1, 0.85f, 0.3f, 0.55f));
  anim->backgroundGlow->SetLocalScale({0, 0, 0});
  engine::UiParticles* confetti = Particles(rect, "Confetti", Color::FromBytes(255, 213, 79));
  confetti->sizeMin = 20;
  confetti->sizeMax = 36;
  confetti->rateOverTime = 40;
  confetti->duration = 2;
  anim->confettiParticles = confetti;
  popup->victoryAnim = anim;
}

// The popup keeps no reference to this component, unlike the victory one, so AnimateSequence does
// not start it.
void AddDefeatAnimation(engine::GameObject* panel) {
  auto* rect = engine::ui::GetRectTransform(panel);
  auto* anim = panel->AddComponent<AnimateDefeat>();
  anim->backgroundGlow = Glow(rect, Color(0.95f, 0.3f, 0.3f, 0.4f));
  engine::UiParticles* particles = Particles(rect, "DefeatParticles", Color(0.6f, 0.6f, 0.65f, 1));
  particles->rateOverTime = 12;
  particles->duration = 1.5f;
  anim->defeatParticles = particles;
  // The path follows the names ResultPanel gives its children, and the result is used directly, so
  // a rename there must be repeated here.
  anim->popupContent =
      engine::ui::GetRectTransform(panel->transform()->Find("Image/Icon")->gameObject());
}

// Rows hang from the container's top edge, 150 apart and 130 high, which leaves a gap of 20. Row 1
// starts at -150 and ends at -280, inside the container's height of 300.
void RewardRow(engine::Transform* parent, int index, const std::string& icon) {
  RectTransform* row =
      BattleUi::Rect("Reward" + std::to_string(index), parent,
                     {0, -static_cast<float>(index) * 150.0f}, {620, 130}, {0.5f, 1});
  row->SetPivot({0.5f, 1});
  // The popup fades and scales a row only if it has this group.
  Group(row);
  BattleUi::Panel(row, "ui_panel", Color(1, 1, 1, 0.12f))->raycastTarget = false;
  // At 160 the icon is taller than its row, but RevealRow stops its scale at 0.65, which shows it
  // at 104.
  RectTransform* picture = BattleUi::Rect("Icon", row, {90, 0}, {160, 160}, {0, 0.5f});
  BattleUi::Panel(picture, icon, Color::white())->raycastTarget = false;
  RectTransform* number = BattleUi::Rect("Number", row, {-40, 0}, {360, 110}, {1, 0.5f});
  // With the pivot on the right, the -40 offset sets the number's right edge, so longer amounts
  // grow to the left.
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

  // One variable receives the group of both panels in turn, so the victory's must be stored in the
  // popup before the second ResultPanel call overwrites it.
  engine::ui::CanvasGroup* image = nullptr;
  popup->victoryPanel =
      ResultPanel("VictoryPanel", frame.bg, "icon_trophy", "Victory!", kVictory, image);
  popup->victoryImage = image;
  AddVictoryAnimation(popup->victoryPanel.get(), popup);
  popup->defeatPanel = ResultPanel("DefeatPanel", frame.bg, "icon_fence", "Defeat", kDefeat, image);
  popup->defeatImage = image;
  AddDefeatAnimation(popup->defeatPanel.get());

  RectTransform* divider = BattleUi::Rect("LineDivider", frame.bg, {0, 40}, {760, 8});
  BattleUi::Panel(divider, "ui_bar", Color(1, 1, 1, 0.6f))->raycastTarget = false;
  popup->lineDivider = Group(divider);

  RectTransform* rows = BattleUi::Rect("RewardItems", frame.bg, {0, -20}, {620, 300});
  rows->SetPivot({0.5f, 1});
  // The row order is part of the contract: SetupRewards lists coins first and skill tokens second,
  // and rows are matched to amounts and sounds by index.
  RewardRow(rows, 0, "icon_coin");
  RewardRow(rows, 1, "icon_skill_token");
  popup->rewardItemsContainer = rows;

  BattleUi::LabelledButton cont = BattleUi::Button("ContinueButton", frame.bg, {0, -520},
                                                   {560, 150}, "Tap to continue", kVictory);
  cont.label->SetFontSize(56);
  popup->continueBtn = cont.button;
  popup->touchToContinue = Group(engine::ui::GetRectTransform(cont.button->gameObject()));
  cont.button->onClick.AddPersistentListener(popup, &GameOverUIPanelPopup::OnClickContinue);
  // The button is both invisible and unusable until the last step of AnimateSequence enables it.
  cont.button->SetInteractable(false);
  popup->rewardData = LoadShippedRewardData();
  return popup;
}

GameOverUIPanelPopup* BuildGameOverPopup(engine::Camera* camera) {
  engine::ui::Canvas* canvas = BattleUi::ScreenCanvas("GameOverCanvas", nullptr, camera, 60);
  return BuildGameOverPopupUnder(canvas->transform());
}
