#include "battle/shop/missing_item_warning_popup.h"

#include "battle/ui/ui_parts.h"
#include "core/ui/ui_builders.h"

using engine::Color;

void MissingItemWarningPopup::ShowWarning(const std::string& missingItemStr,
                                          std::function<void()> onClickYes) {
  SetView(true);
  if (missingItemText) missingItemText->SetText("You need at least one " + missingItemStr + ".");
  if (!yesButton) return;
  yesButton->onClick.RemoveAllListeners();
  engine::Ref<MissingItemWarningPopup> self(this);
  yesButton->onClick.AddListener([self, fn = std::move(onClickYes)] {
    if (fn) fn();
    if (self) self->SetView(false);
  });
}

void MissingItemWarningPopup::ClosePopup() {
  SetView(false);
}

MissingItemWarningPopup* BuildMissingItemWarningPopup(engine::Transform* canvas) {
  PopupFrame frame = BuildPopupFrame(canvas, "MissingItemWarningPopup", {900, 560});
  frame.panelImage->SetColor(BattleUi::kPaper);
  auto* popup = frame.root->AddComponent<MissingItemWarningPopup>();
  popup->SetPopupParts(frame.darkBg, frame.bg, frame.canvasGroup);

  auto* icon = BattleUi::Rect("Icon", frame.bg, {0, 170}, {130, 130});
  BattleUi::Panel(icon, "icon_warning", Color::white())->raycastTarget = false;
  auto* text = BattleUi::Rect("Message", frame.bg, {0, 20}, {800, 150});
  popup->missingItemText = BattleUi::Label(text, "", 50, BattleUi::kInk, true);
  popup->missingItemText->SetWrap(true);

  BattleUi::LabelledButton yes = BattleUi::Button("Yes", frame.bg, {170, -180}, {300, 110},
                                                  "Fight anyway", Color::FromBytes(239, 83, 80));
  yes.label->SetColor(Color::white());
  yes.label->SetBestFit(true, 24, 40);
  popup->yesButton = yes.button;
  BattleUi::LabelledButton close = BattleUi::Button("Close", frame.bg, {-170, -180}, {300, 110},
                                                    "Keep shopping", Color::FromBytes(129, 199, 132));
  close.label->SetBestFit(true, 24, 40);
  close.button->onClick.AddPersistentListener(popup, &MissingItemWarningPopup::ClosePopup);
  popup->closeButton = close.button;
  return popup;
}
