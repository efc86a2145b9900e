// The draws: the cost display, paid draws that credit every fragment with the payment, the free
// draw's countdown on a clock the test sets, and the reveal with its claim.
#include <numeric>
#include <set>

#include "deck_fixture.h"

namespace {

using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

class TroopDrawTest : public DeckFixture {
 protected:
  int TotalFragments() const {
    int total = 0;
    for (const TroopDataSO& t : gm_->AllHeroData())
      total += gm_->GetCurrentHeroFragments(t.troopId);
    return total;
  }
  static std::function<void(GameManager&)> WithCoins(int coins, int world = 0) {
    return [coins, world](GameManager& gm) {
      gm.AddCoins(coins - gm.GetCurrentCoinAmount());
      if (world > 0) ReachWorld(gm, world);
    };
  }
  void TapSingle() { Tap(ScreenOf(view_->singleDrawButton.get())); }
  void TapTen() { Tap(ScreenOf(view_->tenDrawButton.get())); }
  void TapFree() { Tap(ScreenOf(view_->freeDrawButton.get())); }
  bool PopupOpen() const { return Popup()->wantsOpen(); }
};

TEST_F(TroopDrawTest, CostTable) {
  struct Case {
    int coins;
    bool single;
    bool ten;
  };
  const engine::Color white(1, 1, 1, 1), red(1, 0, 0, 1);
  for (const Case& c : {Case{99, false, false}, Case{100, true, false}, Case{150, true, false},
                        Case{999, true, false}, Case{1000, true, true}}) {
    SCOPED_TRACE(c.coins);
    OpenPage(WithCoins(c.coins));
    EXPECT_EQ(view_->singleDrawCostText->text(), "100");
    EXPECT_EQ(view_->tenDrawCostText->text(), "1000");
    EXPECT_EQ(view_->singleDrawCostText->color(), c.single ? white : red);
    EXPECT_EQ(view_->tenDrawCostText->color(), c.ten ? white : red);
    EXPECT_EQ(view_->singleDrawShiny->isPlaying(), c.single);
    EXPECT_EQ(view_->tenDrawShiny->isPlaying(), c.ten);
  }
  EXPECT_EQ(view_->GetCurrentDrawCost(1), 100);
  EXPECT_EQ(view_->GetCurrentDrawCost(10), 1000);
  EXPECT_EQ(view_->GetCurrentDrawCost(3), 0);
}

TEST_F(TroopDrawTest, ExactlyOneHundredCoinsPayForOneDrawAndNinetyNineDoNot) {
  OpenPage(WithCoins(99));
  TapSingle();
  EXPECT_EQ(ToastText(), "Not enough coins to draw troops");
  EXPECT_EQ(DeckSounds::Count(Sound::ErrorAlert), 1);
  EXPECT_EQ(gm_->GetCurrentCoinAmount(), 99);
  EXPECT_FALSE(PopupOpen());
  EXPECT_EQ(TotalFragments(), 0);

  gm_->AddCoins(1);
  TapSingle();
  EXPECT_EQ(gm_->GetCurrentCoinAmount(), 0);
  EXPECT_EQ(TotalFragments(), 1);
  EXPECT_TRUE(PopupOpen());
  // The paid button's cost turned red with the spend.
  EXPECT_EQ(view_->singleDrawCostText->color(), engine::Color(1, 0, 0, 1));
}

TEST_F(TroopDrawTest, APaidDrawCreditsEveryFragmentWithThePaymentSoAKillMidRevealKeepsThem) {
  OpenPage(WithCoins(1000, 7));
  TapTen();
  // Coins and all ten fragments went out in the same end-of-frame save, before any card shows.
  EXPECT_EQ(gm_->GetCurrentCoinAmount(), 0);
  EXPECT_EQ(TotalFragments(), 10);
  EXPECT_EQ(gm_->SaveChangedRecords(), 0);
  EXPECT_TRUE(Popup()->AllCards().empty());
  Step(1.2f);  // a few cards into the reveal
  ASSERT_TRUE(Popup()->IsRevealing());
  ASSERT_LT(Popup()->AllCards().size(), 10u);

  // The game stops here; the next start finds every fragment and the spend.
  OpenPage();
  EXPECT_EQ(gm_->GetCurrentCoinAmount(), 0);
  EXPECT_EQ(TotalFragments(), 10);
}

TEST_F(TroopDrawTest, RevealTimelineAndClaim) {
  OpenPage(WithCoins(1000, 7));
  int events = 0;
  auto sub = TroopDrawPopup::OnFragmentGenerated.Add([&events] { ++events; });
  TapTen();
  const auto& cards = Popup()->AllCards();
  // The popup opens in 0.5 s (dimming, then the panel); a card every 0.3 s from then on.
  Step(0.5f + 0.15f);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(cards.size(), 1u);
  for (int k = 2; k <= 10; ++k) {
    Step(0.3f);
    EXPECT_EQ(events, k);
    EXPECT_EQ(cards.size(), static_cast<size_t>(k));
  }
  std::set<int> ids;
  for (const auto& c : cards) ids.insert(c->TroopId());
  EXPECT_EQ(ids.size(), 10u) << "twelve troops are unlocked: ten different ones";
  EXPECT_EQ(DeckSounds::Count(Sound::DrawTroopShow), 10);
  TroopDrawPopup::OnFragmentGenerated.Remove(sub);

  // The claim shows 3.5 s after the opening: after the last card's wait and 0.5 s more.
  engine::ui::Button* claim = Popup()->claimButton.get();
  Step(0.5f + 3.5f - 0.05f - (0.5f + 0.15f + 2.7f));
  EXPECT_FALSE(claim->interactable());
  EXPECT_EQ(claim->transform()->localScale().x, 0);
  Step(0.4f);
  EXPECT_TRUE(claim->interactable());
  EXPECT_NEAR(claim->transform()->localScale().x, 1, 1e-3);

  Tap(ScreenOf(claim));
  Tap(ScreenOf(claim));  // the second tap finds it not interactable
  EXPECT_EQ(DeckSounds::Count(Sound::DrawTroopClaim), 1);
  Step(0.3f);
  EXPECT_FALSE(PopupOpen());
  EXPECT_EQ(Popup()->DrawCount(), 0);
  EXPECT_TRUE(Popup()->AllCards().empty());
  EXPECT_EQ(claim->transform()->localScale().x, 0);
  EXPECT_EQ(TotalFragments(), 10);
}

TEST_F(TroopDrawTest, FewerUnlockedTroopsThanDrawnRepeatThem) {
  OpenPage(WithCoins(1000));  // a new player: two troops unlocked
  TapTen();
  Step(4.5f);
  ASSERT_EQ(Popup()->AllCards().size(), 10u);
  for (const auto& c : Popup()->AllCards()) EXPECT_TRUE(c->TroopId() == 0 || c->TroopId() == 1);
  EXPECT_EQ(gm_->GetCurrentHeroFragments(0) + gm_->GetCurrentHeroFragments(1), 10);
}

TEST_F(TroopDrawTest, EachOpeningStartsWithTheClaimHiddenAndNoCloseLeftOver) {
  OpenPage(WithCoins(300));
  TapSingle();
  Step(1.5f);
  engine::ui::Button* claim = Popup()->claimButton.get();
  ASSERT_TRUE(claim->interactable());
  Popup()->OnClaimPressed();
  // Reopened before the claim's close: the new reveal is not cut short by the old claim.
  view_->OnTroopDrawClicked(1);
  EXPECT_FALSE(claim->interactable());
  EXPECT_EQ(claim->transform()->localScale().x, 0);
  Step(0.6f);
  EXPECT_TRUE(PopupOpen());
  EXPECT_EQ(Popup()->AllCards().size(), 1u);
  EXPECT_FALSE(claim->interactable());
}

TEST_F(TroopDrawTest, RefusedDrawsSpendNothing) {
  // A count without a price is not a free draw.
  OpenPage(WithCoins(5000));
  view_->OnTroopDrawClicked(5);
  Frame();
  EXPECT_EQ(gm_->GetCurrentCoinAmount(), 5000);
  EXPECT_FALSE(PopupOpen());
  EXPECT_EQ(TotalFragments(), 0);

  // No unlocked troop: refused before the coins go.
  OpenPage([](GameManager& gm) {
    gm.AddCoins(5000 - gm.GetCurrentCoinAmount());
    for (TroopDataSO& t : gm.allHeroData) t.unlockWorldId = 4;
  });
  TapSingle();
  EXPECT_EQ(gm_->GetCurrentCoinAmount(), 5000);
  EXPECT_FALSE(PopupOpen());
  EXPECT_EQ(DeckSounds::Count(Sound::ErrorAlert), 2);
}

TEST_F(TroopDrawTest, TimerTextShowsTotalHours) {
  struct Case {
    TimeSpan left;
    const char* text;
  };
  const Case cases[] = {
      {TimeSpan::zero(), "00:00:00"},
      {milliseconds(400), "00:00:00"},
      {hours(5) + minutes(59) + milliseconds(59'900), "05:59:59"},
      {hours(26), "26:00:00"},
      {-seconds(5), "00:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(DeckView::GetTimerText(c.left), c.text);
}

TEST_F(TroopDrawTest, FreeDrawCountdownOnTheDeviceClock) {
  OpenPage(WithCoins(0));
  // Never drawn: available, pulsing and shining, no countdown.
  EXPECT_TRUE(view_->CanFreeDraw());
  EXPECT_TRUE(view_->IsFreeDrawPulsing());
  EXPECT_TRUE(view_->freeDrawShiny->isPlaying());
  EXPECT_TRUE(view_->freeTextHolder->gameObject()->activeSelf());
  EXPECT_FALSE(view_->freeDrawTimerText->gameObject()->activeSelf());

  now_ = At(12);
  TapFree();
  EXPECT_TRUE(PopupOpen());
  EXPECT_EQ(TotalFragments(), 1);
  EXPECT_EQ(gm_->GetGameStartTimeData()->freeTroopDrawTime, At(12));
  EXPECT_FALSE(view_->CanFreeDraw());
  EXPECT_FALSE(view_->IsFreeDrawPulsing());
  EXPECT_TRUE(view_->freeDrawTimerText->gameObject()->activeSelf());
  EXPECT_EQ(view_->freeDrawTimerText->text(), "06:00:00");
  now_.ticks += engine::DateTime::kTicksPerSecond / 2;
  Step(1.0f);
  EXPECT_EQ(view_->freeDrawTimerText->text(), "05:59:59");
  // The tap's punch is over and the pulse gone: the button is back at its rest size.
  EXPECT_NEAR(view_->freeDrawButton->transform()->localScale().x, 1, 1e-4);

  // Claimed, then tapped again while waiting.
  Step(1.0f);
  Tap(ScreenOf(Popup()->claimButton.get()));
  Step(1.0f);
  ASSERT_FALSE(PopupOpen());
  now_ = At(13, 30);
  TapFree();
  EXPECT_EQ(ToastText(), "Wait for 04:30:00 ");
  EXPECT_EQ(TotalFragments(), 1);

  // At 18:00:00 the next countdown step finds it available.
  now_ = At(18);
  Step(1.05f);
  EXPECT_TRUE(view_->CanFreeDraw());
  EXPECT_FALSE(view_->IsCountdownRunning());
  EXPECT_TRUE(view_->IsFreeDrawPulsing());
  EXPECT_FALSE(view_->freeDrawTimerText->gameObject()->activeSelf());
}

TEST_F(TroopDrawTest, TheTapAsksTheClockEvenWhileTheCountdownStandsStill) {
  OpenPage([](GameManager& gm) { gm.SetTroopDrawTime(At(9)); });
  EXPECT_FALSE(view_->CanFreeDraw());
  EXPECT_EQ(view_->freeDrawTimerText->text(), "03:00:00");
  // Under the settings popup the countdown does not step; the draw is due all the same.
  engine::Time::SetTimeScale(0);
  now_ = At(15);
  Step(0.5f);
  EXPECT_FALSE(view_->CanFreeDraw());
  view_->OnFreeDrawClicked(view_->freeDrawCount);
  EXPECT_EQ(ToastText(), "");
  EXPECT_EQ(TotalFragments(), 1);
  EXPECT_EQ(gm_->GetGameStartTimeData()->freeTroopDrawTime, At(15));
  EXPECT_TRUE(view_->IsCountdownRunning());
}

TEST_F(TroopDrawTest, ASavedDrawTimeInTheFutureWaitsOnePeriodAtMost) {
  // The clock was set back two days after the last free draw.
  OpenPage([](GameManager& gm) { gm.SetTroopDrawTime(At(12, 0, 0, 3)); });
  EXPECT_FALSE(view_->CanFreeDraw());
  EXPECT_EQ(view_->freeDrawTimerText->text(), "06:00:00");
  now_ = At(18);
  Step(1.05f);
  EXPECT_TRUE(view_->CanFreeDraw());
}

}  // namespace
