/*
 * Builds the warning once and reuses it for each question. ShowWarning rewrites the message and
 * replaces the yes action, while the close button keeps the single listener wired by the builder.
 * Both buttons end in SetView(false), the yes button after its action.
 */
#include "battle/shop/missing_item_warning_popup.h"

#include "battle/ui/ui_parts.h"
#include "core/ui/ui_builders.h"

using engine::Color;

namespace {
constexpr float kDimming = 0.7f;
}  // namespace

void MissingItemWarningPopup::ShowWarning(const std::string& missingItemStr,
                                          std::function<void()> onClickYes) {
  // The shop stays in sight under the question.
  SetView(true, 0.2f, 0.3f, kDimming);
  if (missingItemText) missingItemText->SetText("You need at least one " + missingItemStr + ".");
  // Without a yes button the popup still opens with its message; only the action is left unwired.
  if (!yesButton) return;
  // The button outlives each question: without this, a tap would also run the actions of earlier
  // warnings.
  yesButton->onClick.RemoveAllListeners();
  engine::Ref<MissingItemWarningPopup> self(this);
  yesButton->onClick.AddListener([self, fn = std::move(onClickYes)] {
    // The action runs before the popup closes and may destroy it, so the handle is tested
    // afterwards and not before.
    if (fn) fn();
    if (self) self->SetView(false);
  });
}

void MissingItemWarningPopup::ClosePopup() {
  SetView(false);
}

MissingItemWarningPopup* BuildMissingItemWarningPopup(engine::Transform* canvas) {
  PopupFrame frame = BuildPopupFrame(canvas, "MissingItemWarningPopup", {920, 560});
  frame.panelImage->SetColor(BattleUi::kPaper);
  auto* popup = frame.root->AddComponent<MissingItemWarningPopup>();
  popup->SetPopupParts(frame.darkBg, frame.bg, frame.canvasGroup);

  auto* icon = BattleUi::Rect("Icon", frame.bg, {0, 170}, {130, 130});
  BattleUi::Panel(icon, "icon_warning", Color::white())->raycastTarget = false;
  auto* text = BattleUi::Rect("Message", frame.bg, {0, 20}, {800, 150});
  popup->missingItemText = BattleUi::Label(text, "", 50, BattleUi::kInk, true);
  popup->missingItemText->SetWrap(true);

  BattleUi::LabelledButton yes = BattleUi::Button("Yes", frame.bg, {190, -180}, {360, 110},
                                                  "Fight anyway", Color::FromBytes(239, 83, 80));
  yes.label->SetColor(Color::white());
  yes.label->SetFontSize(38);
  popup->yesButton = yes.button;
  BattleUi::LabelledButton close =
      BattleUi::Button("Close", frame.bg, {-190, -180}, {360, 110}, "Keep shopping",
                       Color::FromBytes(129, 199, 132));
  close.label->SetFontSize(38);
  close.button->onClick.AddPersistentListener(popup, &MissingItemWarningPopup::ClosePopup);
  popup->closeButton = close.button;
  return popup;
}
