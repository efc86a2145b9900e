/*
 * Assembles the settings popup and the button that opens it, leaving behaviour to SettingsPopup.
 * The frame and the popup component come first, because the listeners attached later need that
 * object. SwitchRow then makes a switch and hands back its button, slider and picture, which are
 * tied to the popup's handlers and fields. Stored preferences are not read here: the switches are
 * built showing on, and SettingsPopup::Start corrects them.
 */
#include "core/ui/settings_builder.h"

#include "core/audio/audio_manager.h"
#include "core/ui/settings_popup.h"
#include "core/ui/ui_builders.h"
#include "engine/ui/ui_text.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::RectTransform;

namespace {

const Color kPanel = Color::FromBytes(38, 50, 56, 245);
const Color kRow = Color(1, 1, 1, 0.1f);
const Color kTrack = Color::FromBytes(84, 110, 122);
const Color kTrackOn = Color::FromBytes(102, 187, 106);
const Color kKnob = Color::FromBytes(255, 248, 225);
const Color kRestart = Color::FromBytes(255, 193, 7);
const Color kForfeit = Color::FromBytes(239, 83, 80);
const Color kInk = Color::FromBytes(38, 50, 56);

struct SwitchParts {
  engine::ui::Button* button = nullptr;
  engine::ui::Slider* slider = nullptr;
  Image* picture = nullptr;
};

// One row: the service's icon, its name and a switch whose knob (with the on or off picture)
// slides from left (off) to right (on). The whole row takes the tap.
SwitchParts SwitchRow(engine::Transform* parent, const std::string& name, const std::string& icon,
                      const std::string& text, float y) {
  RectTransform* row = MakeAnchoredRect(name, parent, {0, y}, {780, 170});
  SwitchParts parts;
  // MakePicture turns touches off and MakeTapTarget turns them on again for this background alone,
  // so the icon, label and switch drawn on the row do not catch the tap.
  parts.button = MakeTapTarget(row, MakePicture(row, "ui_panel", kRow, true));
  MakePicture(MakeAnchoredRect("Icon", row, {90, 0}, {110, 110}, {0, 0.5f}), icon, Color::white());
  RectTransform* word = MakeAnchoredRect("Label", row, {180, 0}, {330, 110}, {0, 0.5f});
  // With the pivot on its left edge the word starts 180 from the row's left and ends at 510. The
  // icon before it covers 35 to 145, the switch after it 550 to 750.
  word->SetPivot({0, 0.5f});
  MakeLabel(word, text, 62, Color::white())->SetAlignment(engine::ui::TextAnchor::MiddleLeft);

  RectTransform* track = MakeAnchoredRect("Switch", row, {-130, 0}, {200, 100}, {1, 0.5f});
  MakePicture(track, "ui_button", kTrack, true);
  RectTransform* fillArea = MakeAnchoredRect("FillArea", track, {0, 0}, {0, 0});
  fillArea->SetAnchors({0, 0}, {1, 1});
  RectTransform* fill = MakeAnchoredRect("Fill", fillArea, {0, 0}, {0, 0});
  fill->SetAnchors({0, 0}, {0, 1});
  MakePicture(fill, "ui_button", kTrackOn, true);
  // The knob's centre runs between the track's two ends, half a knob in from each.
  RectTransform* handleArea = MakeAnchoredRect("HandleArea", track, {0, 0}, {0, 0});
  handleArea->SetAnchors({0, 0}, {1, 1});
  // The track is 200 wide, so the knob's centre runs from 45 to 155. The 86 wide knob then covers
  // 2 to 88 when off and 112 to 198 when on, staying inside the track.
  handleArea->SetOffsetMin({45, 0});
  handleArea->SetOffsetMax({-45, 0});
  RectTransform* knob = MakeAnchoredRect("Handle", handleArea, {0, 0}, {86, 86});
  MakePicture(knob, "ui_button", kKnob, true);
  parts.picture =
      MakePicture(MakeAnchoredRect("State", knob, {0, 0}, {56, 56}), "icon_check", Color::white());

  auto* slider = track->gameObject()->AddComponent<engine::ui::Slider>();
  slider->fillRect = fill;
  slider->handleRect = knob;
  slider->transition = engine::ui::Selectable::Transition::None;
  // The slider only displays the state; the row's button does the switching. The value 1 set next
  // goes with the icon_check picture above.
  slider->SetInteractable(false);
  slider->SetValueWithoutNotify(1);
  parts.slider = slider;
  return parts;
}

engine::ui::Button* TextButton(engine::Transform* parent, const std::string& name,
                               const std::string& text, Vector2 at, Color color) {
  RectTransform* rect = MakeAnchoredRect(name, parent, at, {360, 140});
  engine::ui::Button* button = MakeTapTarget(rect, MakePicture(rect, "ui_button", color, true));
  MakeLabel(MakeAnchoredRect("Label", rect, {0, 0}, {360, 140}), text, 56, kInk);
  return button;
}

}  // namespace

SettingsPopup* BuildSettingsPopup(engine::Transform* canvas, bool inBattle) {
  // The extra 200 in the battle makes room for the restart and forfeit buttons below the rows.
  const float height = inBattle ? 1060.0f : 860.0f;
  PopupFrame frame = BuildPopupFrame(canvas, "SettingsPopup", {900, height});
  frame.panelImage->SetColor(kPanel);
  auto* popup = frame.root->AddComponent<SettingsPopup>();
  popup->SetPopupParts(frame.darkBg, frame.bg, frame.canvasGroup);

  const float top = height / 2;
  MakeLabel(MakeAnchoredRect("Title", frame.bg, {0, top - 110}, {700, 120}), "Settings", 88,
            Color::white());
  RectTransform* close = MakeAnchoredRect("CloseButton", frame.bg, {-70, -70}, {110, 110}, {1, 1});
  engine::ui::Button* closeBtn =
      MakeTapTarget(close, MakePicture(close, "ui_button", kForfeit, true));
  MakePicture(MakeAnchoredRect("Icon", close, {0, 0}, {64, 64}), "icon_cross", Color::white());
  closeBtn->onClick.AddPersistentListener(popup, &SettingsPopup::CloseButtonPressed);

  // Positions count from the panel's centre. In the battle top is 530, so the rows sit at 230, 30
  // and -170; the last one ends at -255, above the buttons' upper edge at -330.
  float y = top - 300;
  SwitchParts sound = SwitchRow(frame.bg, "SoundRow", "icon_sound", "Sound", y);
  SwitchParts music = SwitchRow(frame.bg, "MusicRow", "icon_music", "Music", y - 200);
  SwitchParts haptics = SwitchRow(frame.bg, "VibrationRow", "icon_vibration", "Vibration", y - 400);
  sound.button->onClick.AddPersistentListener(popup, &SettingsPopup::SoundButtonPressed);
  music.button->onClick.AddPersistentListener(popup, &SettingsPopup::MusicButtonPressed);
  haptics.button->onClick.AddPersistentListener(popup, &SettingsPopup::HepticButtonPressed);
  popup->soundSlider = sound.slider;
  popup->soundImg = sound.picture;
  popup->musicSlider = music.slider;
  popup->musicImg = music.picture;
  popup->hepticSlider = haptics.slider;
  popup->hepticImg = haptics.picture;

  if (inBattle) {
    const float buttonsY = -top + 130;
    TextButton(frame.bg, "RestartButton", "Restart", {-200, buttonsY}, kRestart)
        ->onClick.AddPersistentListener(popup, &SettingsPopup::OnRestartClicked);
    // ForFeitGame needs battleStanding, which this builder leaves unset; until it is set, a tap
    // only logs an error.
    TextButton(frame.bg, "ForfeitButton", "Forfeit", {200, buttonsY}, kForfeit)
        ->onClick.AddPersistentListener(popup, &SettingsPopup::ForFeitGame);
  }
  return popup;
}

engine::ui::Button* BuildSettingsButton(engine::Transform* parent, SettingsPopup* popup,
                                        Vector2 at) {
  RectTransform* rect = MakeAnchoredRect("SettingsButton", parent, at, {120, 120}, {1, 1});
  // `at` places the button's own top-right corner, so {-40, -40} leaves a margin of 40 on both
  // sides.
  rect->SetPivot({1, 1});
  engine::ui::Button* button =
      MakeTapTarget(rect, MakePicture(rect, "ui_button", Color::FromBytes(38, 50, 56, 220), true));
  MakePicture(MakeAnchoredRect("Icon", rect, {0, 0}, {84, 84}), "icon_settings", Color::white());
  // A Ref is captured in place of the raw pointer, so a tap after the popup's destruction finds it
  // empty and only plays the click.
  engine::Ref<SettingsPopup> target = popup;
  button->onClick.AddListener([target] {
    AudioManager::CallPlaySFX(Sound::ButtonClick);
    if (target) target->SetView(true);
  });
  return button;
}
