/*
 * Creates the tutorial objects for a battle level out of authored entries. RegisterBattleTutorials
 * loads the content once and leaves a callback for the level template; when that runs for the
 * matching world, BuildBattleTutorials makes the manager, the hand and the caption, then one child
 * object per entry. Dependencies are authored as indices, so they are turned into pointers in a
 * second pass, after the objects exist.
 */
#include "tutorials/battle_tutorials.h"

#include <map>

#include "battle/level/level_controller.h"
#include "battle/shop/in_game_shop.h"
#include "battle/ui/battle_scene.h"
#include "battle/ui/ui_parts.h"
#include "core/game_manager.h"
#include "engine/base/log.h"
#include "engine/ui/canvas.h"
#include "tutorials/change_cart_direction_tutorial.h"
#include "tutorials/hand_animation.h"
#include "tutorials/shop_close_to_fight_tutorial.h"
#include "tutorials/shop_item_tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/tutorial_screen.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Above the overlay's dimming (100), so the caption reads clearly over it.
constexpr int kCaptionCanvasOrder = 101;

// The TutorialCaption component sits on the canvas object and not on the panel, so it stays active
// while the panel is switched off.
void BuildCaption(GameObject& levelRoot) {
  engine::ui::Canvas* canvas = BattleUi::ScreenCanvas(
      "TutorialCaptionCanvas", levelRoot.transform(), engine::Camera::main(), kCaptionCanvasOrder);
  auto* caption = canvas->gameObject()->AddComponent<TutorialCaption>();
  engine::ui::RectTransform* panel =
      BattleUi::Rect("Caption", canvas->transform(), {0, -TutorialCaption::kTopGap},
                     {980, TutorialCaption::kHeight}, {0.5f, 1});
  engine::ui::Image* bubble = BattleUi::Panel(panel, "tutorial_bubble", Color::white());
  // The bubble must not take the taps meant for the controls beneath it.
  bubble->raycastTarget = false;
  bubble->type = engine::ui::Image::Type::Sliced;
  engine::ui::Text* text = BattleUi::Label(BattleUi::Rect("Text", panel, {0, 0}, {900, 160}), "",
                                           44, BattleUi::kInk, true);
  text->SetWrap(true);
  // Long captions shrink from size 44 down to 28 to fit the 900 by 160 box.
  text->SetBestFit(true, 28, 44);
  caption->captionTxt = text;
  panel->gameObject()->SetActive(false);
}

// An entry may hold fewer texts than are asked for; the gap becomes an empty caption.
std::string TextAt(const TutorialEntry& e, size_t i) {
  return i < e.texts.size() ? e.texts[i] : std::string();
}

}  // namespace

void BuildBattleTutorials(GameObject& levelRoot, const TutorialContent& content) {
  auto* level = levelRoot.GetComponent<LevelController>();
  // Without a canvas there is no place for the hand, and with no entries nothing is built, not
  // even the manager.
  if (!level || !level->canvas || content.battle.empty()) return;

  GameObject* managerObj = GameObject::Create("Tutorials", levelRoot.transform());
  auto* manager = managerObj->AddComponent<TutorialManager>();
  // The hand hangs under the level's own canvas, while the caption gets a separate one.
  manager->HandT = HandAnimation::BuildHand(level->canvas->transform());
  BuildCaption(levelRoot);

  std::map<int, Tutorial*> byIndex;
  // A link holds a tutorial and the index it waits for, kept until the whole list is built, so an
  // entry may depend on a later one.
  std::vector<std::pair<Tutorial*, int>> links;
  for (const TutorialEntry& e : content.battle) {
    Tutorial* tutorial = nullptr;
    // A case sets what its own type needs; the index and the dependency are common to all and
    // follow the switch.
    switch (e.kind) {
      case TutorialEntry::Kind::Cart: {
        auto* t = GameObject::Create(e.pusher ? "PusherCardTutorial" : "CartCardTutorial",
                                     managerObj->transform())
                      ->AddComponent<ShopItemTutorialCart>();
        // Both cart entries share one component type and differ in the card type and the object's
        // name.
        t->cartCardDataType = e.pusher ? InGameShopCardTypeData::CartCardDataType::AddCartPusher
                                       : InGameShopCardTypeData::CartCardDataType::AddCart;
        t->caption = TextAt(e, 0);
        tutorial = t;
        break;
      }
      case TutorialEntry::Kind::Outpost: {
        auto* t = GameObject::Create("OutpostCardTutorial", managerObj->transform())
                      ->AddComponent<ShopItemTutorialOutpost>();
        t->caption = TextAt(e, 0);
        tutorial = t;
        break;
      }
      case TutorialEntry::Kind::Troop: {
        auto* t = GameObject::Create("TroopCardTutorial", managerObj->transform())
                      ->AddComponent<ShopItemTutorialTroop>();
        t->caption = TextAt(e, 0);
        tutorial = t;
        break;
      }
      case TutorialEntry::Kind::CartDirection: {
        auto* t = GameObject::Create("CartDirectionTutorial", managerObj->transform())
                      ->AddComponent<ChangeCartDirectionTutorial>();
        t->clockDirectionTgl = level->cartDirectionToggle_clockwise;
        t->antiClockDirectionTgl = level->cartDirectionToggle_antiClockwise;
        // Left unset when there is no OK button, which makes ChangeCartDirectionTutorial::CanStart
        // fail and the tutorial wait.
        if (level->cartDirectionOkBtnT)
          t->directionPopupCloseBtn =
              level->cartDirectionOkBtnT->GetComponent<engine::ui::Button>();
        t->stepTexts = e.texts;
        tutorial = t;
        break;
      }
      case TutorialEntry::Kind::Fight: {
        auto* t = GameObject::Create("FightTutorial", managerObj->transform())
                      ->AddComponent<ShopCloseToFightTutorial>();
        if (level->inGameShop) t->fightBtn = level->inGameShop->fightButton;
        t->caption = TextAt(e, 0);
        tutorial = t;
        break;
      }
    }
    tutorial->TutorialInd = e.TutorialInd;
    if (byIndex.count(e.TutorialInd))
      engine::Log::Warning("Tutorials: index " + std::to_string(e.TutorialInd) + " is used twice");
    // The later entry wins a repeated index, so links to it lead there; the earlier tutorial
    // object still exists.
    byIndex[e.TutorialInd] = tutorial;
    if (e.dependentTut) links.emplace_back(tutorial, *e.dependentTut);
  }
  for (auto [tutorial, dependency] : links) {
    auto it = byIndex.find(dependency);
    // The tutorial itself is kept, just without this dependency. The cart direction one then
    // returns early from InitTutorial and does not start.
    if (it == byIndex.end())
      engine::Log::Error("Tutorials: tutorial " + std::to_string(tutorial->TutorialInd) +
                         " depends on " + std::to_string(dependency) + ", which is not authored");
    else
      tutorial->dependentTut = it->second;
  }
}

void RegisterBattleTutorials() {
  TutorialContent content = LoadShippedTutorialContent();
  // The content is captured by value, as the local copy is gone by the time a level is built.
  SetLevelTemplateAddition([content](GameObject& levelRoot) {
    // Checked when the level is built, since the loaded world can change after registration.
    if (GameManager::LoadedWorldInd == content.battleWorld)
      BuildBattleTutorials(levelRoot, content);
  });
}
