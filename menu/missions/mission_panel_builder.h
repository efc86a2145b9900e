#pragma once
// The mission panel: the compass button and the mission button with its icon, text, progress
// bar and "{0} / {1}" counter, driven by a MissionManager over the missions of
// content/menu/missions.json. Build it under a canvas (the menu's) inside the scene's build.
#include <string>
#include <vector>

#include "engine/scene/world.h"

class MissionManager;

// One authored mission.
struct MissionDefinition {
  int id = 0;
  std::string missionString;
  int progressMaxValue = 1;
  int rewardAmount = 0;
  int connectedBuildingId = 0;
  std::vector<int> dependendBuildingIds;
};

// The missions of `path`, in order; a broken file logs one line and gives none.
std::vector<MissionDefinition> LoadMissionDefinitions(const std::string& path);
// content/menu/missions.json of the content folder.
std::string MissionContentPath();

// The panel at the top left of `parent` (a page of the menu, under its top bar), with the
// missions of MissionContentPath().
MissionManager* BuildMissionPanel(engine::Transform* parent);
MissionManager* BuildMissionPanel(engine::Transform* parent,
                                  const std::vector<MissionDefinition>& missions);
