#pragma once
// The skill tree's column: builds one card per node from the bottom up inside the scrolled
// content, focuses the next node to buy, scrolls between nodes and applies a purchase to the
// ammunition-station record.
#include <functional>
#include <vector>

#include "engine/effects/ui_particles.h"
#include "engine/event/event.h"
#include "engine/scene/component.h"
#include "engine/scene/prefab.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "menu/skill/skill_card.h"
#include "menu/skill/skill_tree_data.h"

class SkillView;

class SkillTreeScrollController : public engine::Component {
 public:
  // Declared for listeners; nothing raises it.
  static inline engine::Event<float, float> OnScrollValChanged;

  // Set by the page builder.
  engine::Ref<SkillView> skillView;
  int maxCount = 0;  // cells the column is sized for: the node count
  engine::Ref<engine::ui::ScrollRect> scrollRect;
  engine::Ref<engine::ui::RectTransform> contentRect;
  float topPadding = 0;
  float bottomPadding = 0;
  float spacing = 0;
  float cellHeight = 0;
  engine::Prefab skillCardTemplate;
  SKILL_TREE_TYPE skillTreeType = SKILL_TREE_TYPE::AMMO_STATION;
  SkillTreeDataSO skillTreeData;
  engine::Ref<engine::ui::Image> progressBar;
  engine::Ref<engine::UiParticles> upgradeParticle;

  void Awake() override;
  void Start() override;

  // Builds the column focused on node `levelId` (a saved progress, clamped to 1 ... n + 1).
  void SetView(int levelId);
  // Shows node `skillIndex` (1-based) in the upgrade panel; nothing for an index outside the
  // list, so the page never reads past the last node.
  void SetSkillData(int skillIndex);
  // Applies the purchase the page has just saved: the record's field, then the feedback.
  void OnSkillTreeUpgrade(SkillCard* skillCard);
  void ScrollToTargetCell(int focusCellIndex, std::function<void()> callBack);
  void ResetToCell(int focusCellIndex);
  void ScrollToNextCell(std::function<void()> callBack);

  // Column geometry (see the builder for the picture): content height, focus position of node
  // k, the lowest animated focus position and the bar's fill at node k.
  float ContentHeight() const;
  float FocusPosition(int k) const;
  float LowestFocusPosition() const;
  float ProgressFill(int k) const;

  int CurrentSkillNum() const { return currentSkillNum; }
  int NodeCount() const { return skillTreeData.Count(); }
  bool AllBought() const { return currentSkillNum > NodeCount(); }
  const std::vector<engine::Ref<SkillCard>>& Cards() const { return skillCardList; }
  SkillCard* CardAt(int k) const;  // 1-based; null outside the list
  engine::ui::RectTransform* SelfRect() const { return selfRect.get(); }

 private:
  void EndScroll(const std::function<void()>& callBack);
  void PlayPurchaseFeedback(SkillCard* card);

  engine::Ref<engine::ui::RectTransform> selfRect;
  float maxHeight = 0;
  int currentMax = 0;
  int currentSkillNum = 1;
  std::vector<engine::Ref<SkillCard>> skillCardList;
};

// A saved progress brought into 1 ... n + 1 (n + 1: every node bought); one log line when it
// had to be moved.
int ClampSkillProgress(int progress, int nodeCount);
