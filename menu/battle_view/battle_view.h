#pragma once
// The menu's battle page: a strip of world pictures, stepped through with two arrows, a label
// naming the shown world and Play, which is on (with its shine) for every world up to the
// player's current one and starts that world's battle.
#include <vector>

#include "engine/effects/shine.h"
#include "engine/routine/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "menu/shell/middle_views.h"

class BattleView : public MiddleViews {
 public:
  engine::Ref<engine::ui::Text> worldText;
  engine::Ref<engine::ui::Button> playButton;
  engine::Ref<engine::ui::Button> leftArrowButton;
  engine::Ref<engine::ui::Button> rightArrowButton;
  engine::Ref<engine::Shine> playButtonShiny;
  // One picture per world, in world order, side by side under the strip.
  std::vector<engine::Ref<engine::ui::RectTransform>> worldImages;
  int selectedWorldId = 0;

  void OnStart() override;
  void OnViewSelected() override { MiddleViews::OnViewSelected(); }
  void OnViewUnSelected() override { MiddleViews::OnViewUnSelected(); }

  void OnLeftArrowClick();
  void OnRightArrowClick();
  // Brings picture `worldId` to the strip's anchor point, at once or in 0.35 s.
  void SnapToWorld(int worldId, bool immediate);
  // The label and Play for selectedWorldId.
  void SetupWorldNavigation();
  engine::Routine DelayedSnapToWorld();
  void OnPlayButtonPressed();

  int WorldCount() const { return static_cast<int>(worldImages.size()); }
  // The last world the arrows reach: the last picture's, or the player's current world when the
  // player has won every world with a picture.
  int LastWorld() const;

 private:
  void UpdateArrows();
  // The picture shown for a world: its own, or the last one for worlds beyond the pictures.
  int PictureFor(int worldId) const;
  static int CurrentWorld();

  bool playPressed_ = false;
};
