#pragma once
// Walks the list of missions one after another and shows the current one on the mission
// button (text, progress bar and "{0} / {1}" counter). The current index is kept in the
// preference store as "Current Mission".
#include <string>
#include <vector>

#include "engine/effects/shine.h"
#include "engine/effects/ui_particles.h"
#include "engine/event/event.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "menu/missions/mission.h"

class MissionManager : public engine::Component {
 public:
  static inline engine::Ref<MissionManager> instance;
  // Raised with the current index after a mission has been started.
  static inline engine::Event<int> MissionStartedAction;

  static constexpr const char* currentFinishedMissionStr = "Current Mission";
  static constexpr const char* currentDailyMissionStreak = "Daily Mission Steak";  // not used

  // Set where the scene is built.
  std::vector<engine::Ref<Mission>> mainMissions;
  engine::Ref<engine::ui::Button> missionButton;
  engine::Ref<engine::ui::Button> compassButton;
  engine::Ref<engine::ui::Text> missionText;
  engine::Ref<engine::ui::Text> missionProgressText;
  engine::Ref<engine::ui::Slider> progressSlider;
  std::string missionActiveImg;  // the button's sprite while active
  std::string missionEndImg;     // and once ended
  engine::Ref<engine::ui::Image> missionIconBg;
  std::string missionActiveIconBg;
  std::string missionDoneIconBg;
  engine::Ref<engine::Shine> buttonShine;
  engine::Ref<engine::UiParticles> missionEndParticle;
  engine::Ref<engine::GameObject> arrow;
  engine::Ref<engine::ui::Image> handSpriteRenderer;  // the hint hand

  void Awake() override;
  void Start() override;

  void CheckForNextMission();
  void ShowMission(int idx);
  void EndMission();
  bool IsMissionEnded(int idx) const;
  int GetMissionProgress(int idx) const;
  int GetCurrentMissionId() const { return currentMission; }
  Mission* CetCurrentMissionRef() const;
  Mission* GetCurrentMission() const;
  void ShowMissionButton();
  void HideMissionButton();
  void SetButtonShine(bool val);
  void ShowParticle();
  void GiveReward(int amount) {}

 private:
  // A stored index below 0 counts as past the end, like one at or past the count.
  bool InList(int idx) const { return idx >= 0 && idx < static_cast<int>(mainMissions.size()); }
  Mission* At(int idx) const;

  int currentMission = 0;
};
