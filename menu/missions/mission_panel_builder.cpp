/*
 * Turns the authored mission list into the mission panel. LoadMissionDefinitions reads and checks
 * the JSON, and BuildMissionPanel lays out the widgets, hands them to one MissionManager and adds
 * a Mission component per definition in file order. The manager is attached before its fields are
 * filled and no build is opened here, so the caller's build must be open to hold the creation
 * hooks back. A file that fails its checks still gives a complete panel, just with no missions in
 * it.
 */
#include "menu/missions/mission_panel_builder.h"

#include <set>

#include "core/ui/ui_builders.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/content/content_file.h"
#include "engine/content/content_reader.h"
#include "engine/storage/file_io.h"
#include "menu/missions/mission_manager.h"

using engine::Color;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::RectTransform;

namespace {

const Color kCompass = Color::FromBytes(38, 50, 56, 230);
const Color kBarBack = Color::FromBytes(0, 0, 0, 110);
const Color kBarFill = Color::FromBytes(255, 213, 79);

// A bar that fills from the left; its value is set by the missions, never by a drag.
engine::ui::Slider* ProgressBar(engine::Transform* parent, Vector2 at, Vector2 size) {
  RectTransform* bar = MakeAnchoredRect("ProgressSlider", parent, at, size, {0, 0.5f});
  bar->SetPivot({0, 0.5f});
  MakePicture(bar, "ui_bar", kBarBack, true);
  RectTransform* fillArea = MakeAnchoredRect("FillArea", bar, {0, 0}, {0, 0});
  // Anchors at the parent's corners with a zero size make the area match the bar exactly, whatever
  // `size` is.
  fillArea->SetAnchors({0, 0}, {1, 1});
  RectTransform* fill = MakeAnchoredRect("Fill", fillArea, {0, 0}, {0, 0});
  // Both x anchors sit at the left edge, so the fill starts with no width; the slider gets it as
  // fillRect.
  fill->SetAnchors({0, 0}, {0, 1});
  MakePicture(fill, "ui_bar", kBarFill, true);
  auto* slider = bar->gameObject()->AddComponent<engine::ui::Slider>();
  slider->fillRect = fill;
  // Without a transition, being non-interactable does not change how the bar looks.
  slider->transition = engine::ui::Selectable::Transition::None;
  slider->SetInteractable(false);
  slider->SetWholeNumbers(true);
  return slider;
}

}  // namespace

std::string MissionContentPath() {
  return engine::Application::contentPath() + "/menu/missions.json";
}

// All or nothing: one bad field in the last mission also discards the good ones before it. The
// result is then empty, the same as for a file that can't be read, and the log line tells the
// cause.
std::vector<MissionDefinition> LoadMissionDefinitions(const std::string& path) {
  namespace content = engine::content;
  std::vector<MissionDefinition> missions;
  std::string problem;
  const std::optional<content::Json> json = content::ReadJsonFile(path, problem);
  if (!json) {
    engine::Log::Error(problem + "; no missions");
    return {};
  }
  try {
    content::Reader root(*json, "");
    // Unknown fields are refused, so a misspelt optional field is reported instead of silently
    // taking its default. The names must match the code's spelling, "dependendBuildingIds"
    // included.
    root.OnlyFields({"missions"});
    const content::Json& list = root.RequiredList("missions");
    std::set<int> ids;
    for (size_t i = 0; i < list.size(); ++i) {
      // The path names the entry in error messages, counting from 0: the third mission is
      // "missions[2]".
      content::Reader r(list[i], root.Path("missions") + "[" + std::to_string(i) + "]");
      r.OnlyFields({"id", "missionString", "progressMaxValue", "rewardAmount",
                    "connectedBuildingId", "dependendBuildingIds"});
      MissionDefinition m;
      m.id = r.RequiredInteger("id", 0);
      // Ids must be unique because Mission builds its preference keys from them: two missions with
      // id 3 would share "Current Progress 3" and "Is Ended 3", and ending one would end the
      // other.
      if (!ids.insert(m.id).second) r.Fail("id", "is used by an earlier mission");
      m.missionString = r.RequiredText("missionString");
      // A maximum of at least 1 keeps the progress bar's range from being empty.
      m.progressMaxValue = r.RequiredInteger("progressMaxValue", 1, 1000000);
      m.rewardAmount = r.Integer("rewardAmount", 0, 0, 1000000);
      m.connectedBuildingId = r.Integer("connectedBuildingId", 0);
      if (r.Has("dependendBuildingIds"))
        m.dependendBuildingIds = r.RequiredIntegers("dependendBuildingIds");
      missions.push_back(std::move(m));
    }
  } catch (const content::FieldError& e) {
    engine::Log::Error(content::Describe(path, e) + "; no missions");
    return {};
  } catch (const content::Json::exception& e) {
    engine::Log::Error(path + ": not valid JSON (" + e.what() + "); no missions");
    return {};
  }
  return missions;
}

MissionManager* BuildMissionPanel(engine::Transform* parent) {
  return BuildMissionPanel(parent, LoadMissionDefinitions(MissionContentPath()));
}

MissionManager* BuildMissionPanel(engine::Transform* parent,
                                  const std::vector<MissionDefinition>& missions) {
  // Drawn at 0.7 of its size, it fits between the menu's top bar and the world label.
  RectTransform* panel = MakeAnchoredRect("MissionPanel", parent, {24, -148}, {800, 190}, {0, 1});
  // Pivot and anchor are both the top left corner, so scaling leaves that corner in place. The 800
  // x 190 panel is drawn 560 x 133, while the positions below stay in unscaled units.
  panel->SetPivot({0, 1});
  panel->SetLocalScale({0.7f, 0.7f, 1});
  auto* manager = panel->gameObject()->AddComponent<MissionManager>();
  // The sprite names come first because the button face and icon background below are made from
  // the active ones.
  manager->missionActiveImg = "mission_button_active";
  manager->missionEndImg = "mission_button_done";
  manager->missionActiveIconBg = "mission_icon_bg_active";
  manager->missionDoneIconBg = "mission_icon_bg_done";

  // The compass: a round button at the left.
  RectTransform* compass = MakeAnchoredRect("CompassButton", panel, {75, 0}, {150, 150}, {0, 0.5f});
  manager->compassButton = MakeTapTarget(compass, MakePicture(compass, "circle", kCompass));
  MakePicture(MakeAnchoredRect("Icon", compass, {0, 0}, {100, 100}), "icon_compass",
              Color::white());

  // The mission button: it pops in from nothing when a mission starts.
  RectTransform* button = MakeAnchoredRect("MissionButton", panel, {175, 0}, {620, 180}, {0, 0.5f});
  // The left pivot makes the button grow rightwards from x = 175, 25 units past the compass, which
  // ends at 150. At full scale it ends at 795.
  button->SetPivot({0, 0.5f});
  button->SetLocalScale({0, 0, 1});
  Image* face = MakePicture(button, manager->missionActiveImg, Color::white(), true);
  manager->missionButton = MakeTapTarget(button, face);
  RectTransform* iconBg = MakeAnchoredRect("IconBg", button, {95, 0}, {140, 140}, {0, 0.5f});
  manager->missionIconBg = MakePicture(iconBg, manager->missionActiveIconBg, Color::white());
  MakePicture(MakeAnchoredRect("Icon", iconBg, {0, 0}, {96, 96}), "icon_mission", Color::white());

  RectTransform* title = MakeAnchoredRect("MissionText", button, {185, 32}, {410, 70}, {0, 0.5f});
  title->SetPivot({0, 0.5f});
  manager->missionText = MakeLabel(title, "", 44, Color::white());
  manager->missionText->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  // Long mission texts shrink from 44 down to 28 to fit the 410 x 70 area.
  manager->missionText->SetBestFit(true, 28, 44);

  // The bar, with its "{0} / {1}" counter to its right where it reads on any fill.
  manager->progressSlider = ProgressBar(button, {185, -40}, {280, 44});
  // The bar ends at 185 + 280 = 465, so the counter starts 13 units after it and ends at 608,
  // inside the button's 620.
  RectTransform* counter =
      MakeAnchoredRect("MissionProgressText", button, {478, -40}, {130, 60}, {0, 0.5f});
  counter->SetPivot({0, 0.5f});
  manager->missionProgressText = MakeLabel(counter, "", 36, Color::white());
  manager->missionProgressText->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  manager->missionProgressText->SetBestFit(true, 22, 36);

  auto* shine = button->gameObject()->AddComponent<engine::Shine>();
  shine->width = 60;
  manager->buttonShine = shine;
  auto* particles = button->gameObject()->AddComponent<engine::UiParticles>();
  particles->spriteName = "particle_dot";
  particles->color = kBarFill;
  particles->gravity = 600;
  manager->missionEndParticle = particles;

  // The arrow beside the button and the hint hand over it (the hand shows only when a mission
  // asks for its hint).
  RectTransform* arrowRect = MakeAnchoredRect("Arrow", panel, {850, 0}, {90, 90}, {0, 0.5f});
  MakePicture(arrowRect, "icon_arrow_left", Color::white());
  arrowRect->gameObject()->SetActive(false);
  manager->arrow = arrowRect->gameObject();
  RectTransform* hand = MakeAnchoredRect("Hand", button, {320, -70}, {110, 110}, {0, 0.5f});
  // Unlike the arrow, the hand stays active and is hidden by zero alpha. As a child of the button
  // it also scales with it.
  manager->handSpriteRenderer = MakePicture(hand, "icon_pointer", Color::white().WithAlpha(0));

  RectTransform* list = MakeAnchoredRect("Missions", panel, {0, 0}, {0, 0});
  // File order is play order. The manager saves its position as an index while progress is saved
  // by id, so inserting or reordering entries makes a saved index of 2 point at whichever mission
  // is now third.
  for (const MissionDefinition& def : missions) {
    engine::GameObject* go = engine::GameObject::Create("Mission " + std::to_string(def.id), list);
    auto* mission = go->AddComponent<Mission>();
    mission->id = def.id;
    mission->missionString = def.missionString;
    mission->progressMaxValue = def.progressMaxValue;
    mission->rewardAmount = def.rewardAmount;
    mission->connectedBuildingId = def.connectedBuildingId;
    mission->dependendBuildingIds = def.dependendBuildingIds;
    manager->mainMissions.emplace_back(mission);
  }
  return manager;
}
