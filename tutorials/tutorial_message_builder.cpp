/*
 * Builds the message panel in code and fills in the references that TutorialMessage animates.
 * Everything hangs under one canvas, and each part starts in its hidden state: the background
 * inactive and clear, the bubble flat, the prompt transparent and the banner tiny.
 */
#include "battle/ui/ui_parts.h"
#include "tutorials/tutorial_content.h"
#include "tutorials/tutorial_message.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;

namespace {

// With pivot {0, 0}, `at` places the lower left corner relative to the anchor. The bubble at {380,
// 300}, sized {660, 380}, thus spans x 380 to 1040, overlapping the 420 wide character by 40
// units.
RectTransform* Corner(const std::string& name, engine::Transform* parent, Vector2 anchor,
                      Vector2 pivot, Vector2 at, Vector2 size) {
  RectTransform* rt = BattleUi::Rect(name, parent, at, size, anchor);
  rt->SetPivot(pivot);
  return rt;
}

}  // namespace

TutorialMessage* BuildTutorialMessage(engine::Camera* camera, int sortingBase) {
  // A bad file still gives a usable prompt and banner, since the failure result keeps the default
  // texts.
  const TutorialContent texts = LoadShippedTutorialContent();
  // The base is added to each order: with a base of 10 the canvas starts at 9, hidden, and the
  // shown message belongs at 13.
  engine::ui::Canvas* canvas = BattleUi::ScreenCanvas("TutorialMessage", nullptr, camera,
                                                      sortingBase + TutorialMessage::kHiddenOrder);
  engine::Transform* root = canvas->transform();
  auto* panel = canvas->gameObject()->AddComponent<TutorialMessage>();
  panel->tutorialCanvas = canvas;
  panel->sortingBase = sortingBase;

  // The dark background takes the tap that lets the player go on.
  RectTransform* bg = BattleUi::Rect("DarkBg", root, {0, 0}, {0, 0});
  bg->SetAnchors({0, 0}, {1, 1});
  bg->SetSizeDelta({0, 0});
  // The translucent dimming picture: the battle stays readable behind the message.
  panel->darkBg = BattleUi::Panel(bg, "dimming", Color(0.04f, 0.06f, 0.12f, 0));
  auto* button = bg->gameObject()->AddComponent<engine::ui::Button>();
  // No transition, so that the button's states do not tint the background, whose alpha the fade
  // drives.
  button->transition = engine::ui::Selectable::Transition::None;
  button->targetGraphic = panel->darkBg;
  panel->button = button;

  RectTransform* elder = Corner("Elder", root, {0, 0.3f}, {0, 0}, {0, 0}, {420, 420});
  // Takes no taps, so a tap on the character still reaches the background's button; the bubble and
  // banner images do the same.
  BattleUi::Panel(elder, "tutorial_elder", Color::white())->raycastTarget = false;
  panel->elderCharacter = elder;

  RectTransform* bubble = Corner("Bubble", root, {0, 0.3f}, {0, 0}, {380, 300}, {660, 380});
  engine::ui::Image* bubbleImage = BattleUi::Panel(bubble, "tutorial_bubble", Color::white());
  bubbleImage->raycastTarget = false;
  bubbleImage->type = engine::ui::Image::Type::Sliced;
  engine::ui::Text* message = BattleUi::Label(BattleUi::Rect("Text", bubble, {0, 0}, {590, 320}),
                                              "", 42, BattleUi::kInk, true);
  message->SetWrap(true);
  panel->messageBubble = bubble;
  panel->messageBubbleText = message;

  RectTransform* tap = BattleUi::Rect("TapToContinue", root, {0, 420}, {900, 90}, {0.5f, 0});
  panel->tapToContinueText = BattleUi::Label(tap, texts.tapToContinue, 48, Color::white(), true);
  panel->tapToContinueText->SetAlpha(0);

  RectTransform* banner = BattleUi::Rect("Completed", root, {0, 150}, {840, 230});
  engine::ui::Image* bannerImage = BattleUi::Panel(banner, "tutorial_banner", Color::white());
  bannerImage->raycastTarget = false;
  bannerImage->type = engine::ui::Image::Type::Sliced;
  BattleUi::Label(BattleUi::Rect("Text", banner, {0, 0}, {780, 200}), texts.completed, 76,
                  BattleUi::kInk, true);
  banner->SetLocalScale(Vector3(0.01f, 0.01f, 0.01f));
  panel->tutorialCompleteRect = banner;

  bubble->SetLocalScale(panel->initialScale);
  // Just the background is switched off, which takes the button with it; the banner lies outside
  // it and can pop up without the dimming.
  bg->gameObject()->SetActive(false);
  return panel;
}
