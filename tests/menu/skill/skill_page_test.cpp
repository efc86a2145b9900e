// The skill page: the column's geometry, the card states, the panel, purchases with tokens and
// the feedback that follows, and the page once every node is bought.
#include "engine/base/log.h"
#include "engine/tween/tween.h"
#include "skill_page_fixture.h"

using Attribute = SKILL_TREE_ATTRIBUTE_TYPE;

namespace {

// Helpers on top of the page fixture. Card numbers run from 1, as node numbers do, and progress is
// the number of the next node to buy: 1 on a fresh install, N + 1 once all N nodes are bought.
class SkillPageTest : public SkillPageFixture {
 protected:
  // Corners 0 and 2 lie diagonally opposite, so half their sum is the middle of the rectangle
  // wherever its pivot is. The point is right only for the frame in which it is read; content that
  // is still scrolling moves away from it.
  engine::Vector2 CenterOf(const engine::Component* c) const {
    const auto corners = engine::ui::GetRectTransform(c)->GetWorldCorners();
    return ScreenOfPoint((corners[0] + corners[2]) * 0.5f);
  }
  engine::Vector2 ScreenOfPoint(engine::Vector3 p) const {
    return engine::ui::RectTransformUtility::WorldToScreenPoint(nullptr, p);
  }
  // Reads the saved record and not the column, so a test can tell what was bought from what the
  // page currently shows.
  int Progress() const {
    return gm_->GetSkillTreeSavedData().GetSkillTreeProgress(SKILL_TREE_TYPE::AMMO_STATION);
  }
  SkillCard* Card(int k) const { return column_->CardAt(k); }
  const engine::Component* Frame(int k) const { return Card(k)->cardBorderBg.get(); }
  engine::Color Bg(int k) const { return Card(k)->cardBg->color(); }
};

TEST_F(SkillPageTest, ColumnGeometry) {
  Build(CyclingTree(10), 0);  // h 100, s 20, B 50, T 50, N 10
  // Ten cards of 100, nine gaps of 20 and the two 50 margins: 1000 + 180 + 100 = 1280.
  EXPECT_FLOAT_EQ(column_->ContentHeight(), 1280);
  EXPECT_FLOAT_EQ(column_->contentRect->sizeDelta().y, 1280);
  // Each node lowers the focus by one card and one gap, 120. Node 1 starts at 20, so node 8 is at
  // 20 - 7 * 120 = -820, which is also the lowest focus because the last two nodes do not scroll
  // further.
  EXPECT_FLOAT_EQ(column_->FocusPosition(1), 20);
  EXPECT_FLOAT_EQ(column_->LowestFocusPosition(), -820);
  EXPECT_FLOAT_EQ(column_->FocusPosition(8), -820);
  EXPECT_LT(column_->FocusPosition(9), column_->LowestFocusPosition());
  // The fill also grows by 120 for each node: 100 for node 1 and 100 + 9 * 120 = 1180 for node 10,
  // over the content height.
  EXPECT_FLOAT_EQ(column_->ProgressFill(1), 100.0f / 1280);
  EXPECT_FLOAT_EQ(column_->ProgressFill(10), 1180.0f / 1280);
  // The build sets the focus position as it is, above the top edge included.
  column_->SetView(1);
  EXPECT_FLOAT_EQ(ContentY(), 20);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_FLOAT_EQ(Card(k)->transform()->localPosition().y, 50 + (k - 1) * 120.0f) << k;
  }
  // The view ends where the lowest animated scroll puts the content's top edge.
  auto* viewport = column_->scrollRect->viewport.get();
  // With the content at -820 its top edge is at 1280 - 820 = 460, which equals 50 + 50 + 360.
  EXPECT_FLOAT_EQ(viewport->rect().height, 50 + 50 + 3 * 120.0f);
}

TEST_F(SkillPageTest, AFreshInstallSelectsNodeOneWithUpgradeAndTheBadge) {
  Build(CyclingTree(10), 1);
  EXPECT_EQ(column_->CurrentSkillNum(), 1);
  EXPECT_EQ(view_->ParentRef(), Card(1));
  EXPECT_TRUE(UpgradeShown());
  EXPECT_TRUE(BadgeShown());
  EXPECT_EQ(tab_->NotificationCount(), 1);
  EXPECT_EQ(tab_->lastUpdate, true);
  EXPECT_FLOAT_EQ(column_->progressBar->fillAmount(), column_->ProgressFill(1));
  EXPECT_EQ(Text(view_->skillDescriptionText), "Production Rate Increase");
  // No production node comes before node 1, so the current value is 0 and the next one is the
  // node's own 0.05, shown as a percentage.
  EXPECT_EQ(Text(view_->currentAttributeText), "<color=orange>0%");
  EXPECT_EQ(Text(view_->nextAttributeText), "<color=green>5%");
  EXPECT_EQ(Text(view_->skillUpgradeCostText), "1");
  EXPECT_EQ(view_->skillUpgradeCostText->color(), engine::Color(1, 1, 1, 1));
  EXPECT_EQ(view_->skillIcon->spriteName(), "skill_production");
  for (int k = 1; k <= 10; ++k) EXPECT_FALSE(Card(k)->IsUpgraded()) << k;
  EXPECT_TRUE(Card(1)->notifyRect->gameObject()->activeSelf());
  EXPECT_FALSE(Card(2)->notifyRect->gameObject()->activeSelf());
  // The token pays for it: the node's badge calls in red.
  ASSERT_NE(Card(1)->notifyDot.get(), nullptr);
  EXPECT_EQ(Card(1)->notifyDot->color(), Card(1)->notifyAffordableColor);
}

TEST_F(SkillPageTest, CardStatesAtProgressFour) {
  SetProgress(4);
  Build(CyclingTree(10), 0);
  const SkillCard* any = Card(1);
  for (int k = 1; k <= 10; ++k) {
    // The state indexes both colour lists: 2 for bought, 1 for the next node, 0 for those after
    // it. At progress 4, cards 1 to 3 get 2, card 4 gets 1 and cards 5 to 10 get 0.
    const int state = k < 4 ? 2 : k == 4 ? 1 : 0;
    EXPECT_EQ(Bg(k), any->cardBGColors[static_cast<size_t>(state)]) << k;
    EXPECT_EQ(Card(k)->cardBorderBg->color(), any->cardBorderColors[static_cast<size_t>(state)]);
    // Nodes bought before the page was built cannot be tapped, while later ones can, so the player
    // may look ahead. A node bought during the visit stays selectable, which the purchase test
    // checks.
    EXPECT_EQ(Card(k)->skillButton->interactable(), k >= 4) << k;
    EXPECT_EQ(Card(k)->notifyRect->gameObject()->activeSelf(), k == 4) << k;
    // The tree cycles through three attributes, so the level rises every third card: cards 1 to 3
    // show 1, card 4 shows 2 and card 10 shows 4.
    EXPECT_EQ(Card(k)->SkillLevel(), (k - 1) / 3 + 1) << k;
  }
  EXPECT_EQ(view_->ParentRef(), Card(4));
  // No tokens: the node is shown with Upgrade, its cost in red, and no badge; the node's own
  // badge stays, in its quiet colour rather than red.
  EXPECT_TRUE(UpgradeShown());
  EXPECT_FALSE(BadgeShown());
  EXPECT_EQ(Card(4)->notifyDot->color(), Card(4)->notifyWaitingColor);
  EXPECT_NE(Card(4)->notifyWaitingColor, Card(4)->notifyAffordableColor);
  EXPECT_EQ(tab_->NotificationCount(), 0);
  EXPECT_EQ(view_->skillUpgradeCostText->color(), engine::Color(1, 0, 0, 1));
  // Node 4 is the second production node, so its current value is the 0.05 that node 1 gave.
  EXPECT_EQ(Text(view_->currentAttributeText), "<color=orange>5%");
}

TEST_F(SkillPageTest, TokensEqualToTheCostBuyTheNodeAndTheFeedbackSelectsTheNext) {
  Build(CyclingTree(10), 1);
  int raised = 0;
  // The event belongs to the class, not to this page, and the handler holds a reference to a local
  // counter. It must be removed before the test returns, or a later purchase would write to a dead
  // variable.
  auto sub = SkillView::OnSkillUpgraded.Add([&] { ++raised; });
  TapUpgrade();
  EXPECT_EQ(raised, 1);
  // Everything down to the files on disk is checked before the feedback runs: tokens, progress and
  // records change with the tap itself, and only the cards and the panel catch up later.
  EXPECT_EQ(gm_->GetCurrentSkillTokenAmount(), 0);
  EXPECT_EQ(Progress(), 2);
  EXPECT_EQ(
      gm_->GetSkillTreeSavedData().GetStillAttributeLevel(Attribute::PROD_RATE_INCREASE_PERCENTAGE),
      2);
  // The record keeps the fraction the battle multiplies by.
  EXPECT_FLOAT_EQ(gm_->GetAmmoStationSavedData().prodRateIncreasePercentage, 0.05f);
  // The button stays off until the feedback turns it on again, so a second tap cannot buy another
  // node in between.
  EXPECT_FALSE(view_->upgradeButton->interactable());
  EXPECT_EQ(gm_->SaveChangedRecords(), 0) << "the frame end already wrote the three records";
  EXPECT_TRUE(std::filesystem::exists(dir_ / "skillTree.dat"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "ammoStationSavedData.dat"));

  Settle();
  EXPECT_TRUE(Card(1)->IsUpgraded());
  EXPECT_EQ(Bg(1), Card(1)->cardBGColors[2]);
  EXPECT_TRUE(Card(2)->IsUpgradable());
  EXPECT_EQ(Bg(2), Card(2)->cardBGColors[1]);
  EXPECT_TRUE(Card(2)->notifyRect->gameObject()->activeSelf());
  EXPECT_EQ(view_->ParentRef(), Card(2));
  EXPECT_EQ(Text(view_->skillDescriptionText), "Ammo Capacity");
  EXPECT_EQ(Text(view_->currentAttributeText), "<color=orange>10");
  EXPECT_EQ(Text(view_->nextAttributeText), "<color=green>12");
  EXPECT_TRUE(UpgradeShown());
  EXPECT_TRUE(view_->upgradeButton->interactable());
  EXPECT_FLOAT_EQ(column_->progressBar->fillAmount(), column_->ProgressFill(2));
  // The animated scroll stops at the content's edge, unlike the build, which may set 20 for node
  // 1. For node 2 the focus is 20 - 120 = -100, so the limit of 0 does not apply.
  EXPECT_FLOAT_EQ(ContentY(), std::min(column_->FocusPosition(2), 0.0f));
  // The spent tokens no longer reach the next cost: the badge and the tab's dot go out, and
  // the next node's badge turns quiet.
  EXPECT_FALSE(BadgeShown());
  EXPECT_EQ(Card(2)->notifyDot->color(), Card(2)->notifyWaitingColor);
  EXPECT_EQ(tab_->NotificationCount(), 0);
  EXPECT_EQ(tab_->lastUpdate, false);

  // A node bought during this visit can still be selected; it shows no Upgrade.
  Tap(CenterOf(Frame(1)));
  EXPECT_EQ(view_->ParentRef(), Card(1));
  EXPECT_FALSE(UpgradeShown());
  SkillView::OnSkillUpgraded.Remove(sub);
}

TEST_F(SkillPageTest, TooFewTokensShowTheToastAndChangeNothing) {
  // The last argument is the price of each node. With a price of 3 and 2 tokens the purchase is
  // one token short.
  Build(CyclingTree(10, 0.05f, 2, 50, 3), 2);
  TapUpgrade();
  world_->StepSeconds(0.3f);
  EXPECT_EQ(ToastMessageManager::GetInstance()->toastMessageText->text(),
            "Not Enough Skill Tokens!");
  EXPECT_EQ(gm_->GetCurrentSkillTokenAmount(), 2);
  EXPECT_EQ(Progress(), 1);
  EXPECT_EQ(gm_->GetAmmoStationSavedData(), AmmoStationSavedData{});
  // A refused purchase starts no feedback, so nothing would turn the button on again if it had
  // been switched off.
  EXPECT_TRUE(view_->upgradeButton->interactable());
}

TEST_F(SkillPageTest, AnUnreachableNodeShowsNoUpgradeAndLeavesTheBadge) {
  Build(CyclingTree(10, 0.05f, 2, 50, 1), 1);
  // The build leaves the content at 20, above its edge. The taps below use positions read at once,
  // so the content has to be at rest first.
  world_->StepSeconds(0.5f);  // the content settles inside its edges
  ASSERT_EQ(tab_->NotificationCount(), 1);
  Tap(CenterOf(Frame(3)));
  EXPECT_EQ(view_->ParentRef(), Card(3));
  EXPECT_EQ(Text(view_->skillDescriptionText), "Health");
  EXPECT_EQ(Text(view_->currentAttributeText), "<color=orange>500");
  EXPECT_EQ(Text(view_->nextAttributeText), "<color=green>550");
  EXPECT_FALSE(UpgradeShown());
  EXPECT_TRUE(BadgeShown()) << "left as it was";
  EXPECT_EQ(tab_->NotificationCount(), 1);
  // Back on the next node, Upgrade returns.
  Tap(CenterOf(Frame(1)));
  EXPECT_TRUE(UpgradeShown());
}

TEST_F(SkillPageTest, BuyingOneOfTheLastCellsDoesNotScroll) {
  SetProgress(8);  // node 8 is N - 2: the next one, 9, sits in the last two cells
  Build(CyclingTree(10), 5);
  const float before = ContentY();
  // The page opens at the focus of node 8, -820. Node 9's own focus would be -940, but it is held
  // at the lowest one, so the purchase has no distance to scroll.
  EXPECT_FLOAT_EQ(before, column_->FocusPosition(8));
  TapUpgrade();
  EXPECT_FALSE(engine::Tween::IsTweening(column_->contentRect.get()))
      << "already at its focus: no reset";
  world_->StepSeconds(0.25f + 0.5f + 0.1f);  // the delay, the sparks, then the bar starts
  EXPECT_TRUE(view_->upgradeButton->interactable());
  EXPECT_EQ(view_->ParentRef(), Card(9));
  EXPECT_TRUE(column_->scrollRect->vertical);
  Settle();
  EXPECT_FLOAT_EQ(ContentY(), before);
}

TEST_F(SkillPageTest, APurchaseBringsTheBoughtNodeBackFirst) {
  SetProgress(3);
  Build(CyclingTree(10), 5);
  const float focus = column_->FocusPosition(3);
  // Node 3's focus is 20 - 2 * 120 = -220. An offset of 0.005 is inside the tolerance, so no tween
  // starts and dragging is not switched off.
  column_->contentRect->SetAnchoredPosition({0, focus + 0.005f});
  column_->ResetToCell(3);
  EXPECT_FALSE(engine::Tween::IsTweening(column_->contentRect.get())) << "within 0.01";
  EXPECT_TRUE(column_->scrollRect->vertical);

  column_->contentRect->SetAnchoredPosition({0, focus - 300});  // the player looked elsewhere
  TapUpgrade();
  EXPECT_FALSE(column_->scrollRect->vertical);
  // At 0.2 s the feedback is still in its 0.25 s delay, so the content has returned to node 3 at
  // -220 and has not yet left for node 4 at -340.
  world_->StepSeconds(0.2f);
  EXPECT_NEAR(ContentY(), std::min(focus, 0.0f), 0.01f);
  EXPECT_FALSE(column_->scrollRect->vertical) << "off until the feedback's scroll ends";
  Settle();
  EXPECT_NEAR(ContentY(), std::min(column_->FocusPosition(4), 0.0f), 0.01f);
  EXPECT_TRUE(column_->scrollRect->vertical);
}

TEST_F(SkillPageTest, AfterTheLastNodeTheBadgeGoesOutAndUpgradeIsGone) {
  SetProgress(3);
  Build(CyclingTree(3), 5);
  TapUpgrade();
  Settle();
  // Progress goes to N + 1 = 4, a number with no card. The page reads it as everything bought.
  EXPECT_EQ(Progress(), 4);
  EXPECT_EQ(gm_->GetCurrentSkillTokenAmount(), 4);
  EXPECT_TRUE(Card(3)->IsUpgraded());
  EXPECT_FALSE(UpgradeShown());
  EXPECT_FALSE(BadgeShown());
  EXPECT_EQ(tab_->NotificationCount(), 0) << "tokens left, but nothing to buy";
  EXPECT_EQ(tab_->lastUpdate, false);
  // A finished tree fills the bar completely and does not stop at the last node's own fill.
  EXPECT_FLOAT_EQ(column_->progressBar->fillAmount(), 1);
  EXPECT_FALSE(view_->costRow->gameObject()->activeSelf()) << "no price for a bought tree";
  // Upgrade cannot buy a node past the end, even when called directly.
  view_->UpgradeButtonPressed();
  Settle();
  EXPECT_EQ(gm_->GetCurrentSkillTokenAmount(), 4);
  EXPECT_EQ(Progress(), 4);
  EXPECT_FALSE(view_->CanBuyNextNode());
  // Selecting a bought node never brings Upgrade back.
  Tap(CenterOf(Frame(3)));
  EXPECT_FALSE(UpgradeShown());
}

TEST_F(SkillPageTest, ALoadedProgressIsClampedIntoRange) {
  SetProgress(31);  // far past the three nodes
  // The capture has to exist before the build, because the out-of-range line is written while the
  // page is being built.
  engine::LogCapture log;
  Build(CyclingTree(3), 9);
  // The allowed range is 1 to N + 1, so 31 becomes 4 for three nodes: all bought, not the last
  // node waiting to be bought.
  EXPECT_EQ(column_->CurrentSkillNum(), 4);
  EXPECT_EQ(log.Count("outside 1..4"), 1u);
  for (int k = 1; k <= 3; ++k)
    EXPECT_TRUE(Card(k)->IsUpgraded() || Bg(k) == Card(k)->cardBGColors[2]);
  EXPECT_FALSE(UpgradeShown());
  EXPECT_EQ(tab_->NotificationCount(), 0);
  // There is no card 4, so the panel attaches to the last real card.
  EXPECT_EQ(view_->ParentRef(), Card(3)) << "the last node, without Upgrade";
  EXPECT_FLOAT_EQ(column_->progressBar->fillAmount(), 1);
  view_->UpgradeButtonPressed();
  EXPECT_EQ(gm_->GetCurrentSkillTokenAmount(), 9);

  // Clearing the capture makes the next count cover only the call with -3, which checks the lower
  // end of the same range.
  log.Clear();
  column_->SetView(-3);
  EXPECT_EQ(column_->CurrentSkillNum(), 1);
  EXPECT_EQ(log.Count("outside 1..4"), 1u);
}

TEST_F(SkillPageTest, TheBackdropTilesTwiceOnATablet) {
  const std::pair<engine::Vector2, float> cases[] = {{{1080, 1920}, 1}, {{1536, 2048}, 2}};
  for (const auto& [screen, tiles] : cases) {
    // The page is built again after each size change. Width over height is 0.5625 in the first
    // case and 0.75 in the second.
    engine::Application::SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    Build(CyclingTree(3), 0);
    const engine::Vector4 tiling = view_->decorationPanel->material().GetVector("_Tiling");
    EXPECT_EQ(tiling.x, tiles) << screen.x;
    EXPECT_EQ(tiling.y, 1);
    EXPECT_EQ(tiling.z, 0);
    EXPECT_EQ(tiling.w, 0);
  }
}

TEST_F(SkillPageTest, AnEmptyTreeShowsNothingToBuy) {
  Build(SkillTreeDataSO{}, 3);
  EXPECT_TRUE(column_->Cards().empty());
  EXPECT_FALSE(UpgradeShown());
  EXPECT_EQ(tab_->NotificationCount(), 0);
  // Pressing the button with no nodes must stop before any token is spent, so all 3 remain.
  view_->UpgradeButtonPressed();
  EXPECT_EQ(gm_->GetCurrentSkillTokenAmount(), 3);
}

TEST_F(SkillPageTest, ThePageStartsHiddenAndAutoplayFindsUpgrade) {
  // This test goes round the fixture's own build to use the real page builder, so it adds the
  // token and makes the page context itself.
  gm_->AddSkillTokens(1);
  world_->BeginBuild();
  MenuPageContext ctx;
  ctx.page = MakePageRect(canvas_->transform());
  ctx.canvas = canvas_;
  ctx.tab = tab_;
  MiddleViews* page = BuildSkillView(ctx);
  world_->EndBuild();
  world_->StepFrames(2);
  auto* view = dynamic_cast<SkillView*>(page);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(page->canvasGroup->alpha, 0);
  EXPECT_FALSE(page->canvasGroup->interactable);
  EXPECT_FALSE(page->canvasGroup->blocksRaycasts);
  // A token is already there, so being hidden is the only thing that keeps this false; it turns
  // true as soon as the page is selected.
  EXPECT_FALSE(view->CanBuyNextNode()) << "hidden page";
  EXPECT_GE(view->wallSkillTree->NodeCount(), 30) << "the shipped tree";
  page->OnViewSelected();
  EXPECT_TRUE(view->CanBuyNextNode());
  const engine::Vector2 at = view->UpgradeButtonScreenPoint();
  // Set by hand because the fixture's build, which the other tests rely on for it, was not called.
  view_ = view;
  Tap(at);
  EXPECT_EQ(gm_->GetSkillTreeSavedData().GetSkillTreeProgress(SKILL_TREE_TYPE::AMMO_STATION), 2);
}

}  // namespace
