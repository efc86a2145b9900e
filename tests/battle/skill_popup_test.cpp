// The skill choice popup: cards one after another on real time, marks, the first tap only,
// and the choice applied 0.7 s of real time after the tap, once the game runs again.
#include <gtest/gtest.h>

#include "skill_fixture.h"

namespace {

using SkillPopupTest = SkillFixture;

int Appeared() {
  return BattleSounds::Count(Sound::SkillCardAppear);
}

TEST_F(SkillPopupTest, CardsAppearOneAfterAnotherOnRealTime) {
  LevelUp();
  ASSERT_EQ(engine::Time::timeScale(), 0);
  const double opened = engine::Time::unscaledTimeAsDouble();
  int shownAt[3] = {-1, -1, -1};
  for (int frame = 0; frame < 40; ++frame) {
    world_->Step(1.0f / 100);
    for (int i = 0; i < 3; ++i)
      if (shownAt[i] < 0 && CardShown(i))
        shownAt[i] = static_cast<int>((engine::Time::unscaledTimeAsDouble() - opened) * 100 + 0.5);
  }
  // Shown at 0, 0.1 and 0.2 s (within the frame that crosses each time).
  EXPECT_LE(shownAt[0], 1);
  EXPECT_NEAR(shownAt[1], 10, 1);
  EXPECT_NEAR(shownAt[2], 20, 1);
  EXPECT_EQ(Appeared(), 3);
  Step(1.0f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(Card(i)->transform()->localScale().y, 1) << i;
    EXPECT_TRUE(Card(i)->cardBtn->interactable());
  }
}

TEST_F(SkillPopupTest, MarksShowUsesSoFarAndTheTapFillsTheNextOne) {
  UseCatalogue({{SkillType::Hub, {Skill(3, &SkillData::HubCapacityChange, 2)}}});
  skills_->OnSkillSelected(0);  // chosen once before
  LevelUp();
  Step(1.0f);
  engine::Transform* marks = Card(0)->selectionCountItemsHolderT.get();
  auto active = [&] {
    int n = 0;
    for (int i = 0; i < marks->childCount(); ++i)
      n += marks->GetChild(i)->gameObject()->activeSelf();
    return n;
  };
  auto filled = [&] {
    int n = 0;
    for (int i = 0; i < marks->childCount(); ++i) {
      engine::Transform* m = marks->GetChild(i);
      n += m->gameObject()->activeSelf() && m->GetChild(0)->gameObject()->activeSelf();
    }
    return n;
  };
  EXPECT_EQ(active(), 3);
  EXPECT_EQ(filled(), 1);
  EXPECT_EQ(Card(0)->titleTxt->text(), "Essence Hub");
  EXPECT_EQ(Card(0)->descriptionTxt->text(), "Hub Capacity +2\n");
  // All three cards show the one entry (a pool of one); any card chosen is that entry.
  Card(2)->cardBtn->Press();
  EXPECT_EQ(filled(), 1) << "the tapped card marks its own use";
  EXPECT_EQ(
      Card(2)->selectionCountItemsHolderT->GetChild(1)->GetChild(0)->gameObject()->activeSelf(),
      true);
  Step(1.0f);
  EXPECT_EQ(skills_->SumOfSkillsInThisLevelplay(SkillType::Hub)->HubCapacityChange, 4);
  EXPECT_EQ(skills_->GetAvailableSkillData(0)->thisSkillSelectionCount, 2);
}

TEST_F(SkillPopupTest, ADoubleTapAppliesOnceAfterTheUnpause) {
  LevelUp();
  Step(1.0f);
  std::vector<float> timeScaleAtApply;
  auto sub = SkillController::OnUpdateSelectedCardData.Add(
      [&](SkillType) { timeScaleAtApply.push_back(engine::Time::timeScale()); });
  const int chosen = 1;
  Card(chosen)->cardBtn->Press();
  Card(chosen)->cardBtn->Press();
  Card(0)->cardBtn->Press();
  EXPECT_EQ(BattleSounds::Count(Sound::CardSelect), 1);
  world_->StepSeconds(0.68f);
  EXPECT_TRUE(timeScaleAtApply.empty());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_FALSE(CardShown(0)) << "the other cards have shrunk away";
  EXPECT_TRUE(CardShown(chosen));
  world_->StepSeconds(0.04f);
  ASSERT_EQ(timeScaleAtApply.size(), 1u);
  EXPECT_EQ(timeScaleAtApply[0], 1) << "applied after the game resumed";
  EXPECT_FALSE(popup_->IsOpen());
  Step(2.0f);
  EXPECT_EQ(timeScaleAtApply.size(), 1u);
  EXPECT_FLOAT_EQ(Card(chosen)->transform()->localScale().x, 1) << "back to size on game time";
  SkillController::OnUpdateSelectedCardData.Remove(sub);
}

// Regression: a card tapped before the later ones appeared let them appear afterwards.
TEST_F(SkillPopupTest, AnEarlyTapCancelsTheCardsStillToAppear) {
  LevelUp();
  world_->Step(1.0f / 60);
  ASSERT_TRUE(CardShown(0));
  ASSERT_FALSE(CardShown(1));
  Card(0)->cardBtn->Press();
  Step(1.5f);
  EXPECT_FALSE(CardShown(1));
  EXPECT_FALSE(CardShown(2));
  EXPECT_EQ(Appeared(), 1);
  EXPECT_FALSE(popup_->IsOpen());
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

// Left alone, the popup takes its first card by itself; a tap first leaves it to the tap, and
// the pending choice never reaches a later opening.
TEST_F(SkillPopupTest, LeftAloneTheFirstCardIsChosenOnlyOnce) {
  popup_->autoChooseAfter = 1.0f;
  std::vector<SkillType> applied;
  auto sub = SkillController::OnUpdateSelectedCardData.Add(
      [&](SkillType t) { applied.push_back(t); });
  LevelUp();
  world_->StepSeconds(0.9f);
  EXPECT_TRUE(applied.empty());
  world_->StepSeconds(0.9f);
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_FALSE(popup_->IsOpen());
  EXPECT_EQ(engine::Time::timeScale(), 1);

  LevelUp();
  world_->StepSeconds(0.1f);
  Card(0)->cardBtn->Press();
  world_->StepSeconds(0.75f);  // applied; then a new opening at once
  ASSERT_EQ(applied.size(), 2u);
  LevelUp();
  world_->StepSeconds(0.9f);  // the tapped opening's own auto-choice would have come and applied
  EXPECT_EQ(applied.size(), 2u);
  EXPECT_TRUE(popup_->IsOpen());
  SkillController::OnUpdateSelectedCardData.Remove(sub);
}

TEST_F(SkillPopupTest, TitlesAndPicturesByKind) {
  auto entry = [](SkillType type, SkillData data) {
    AvailableSkillData e;
    e.skillType = type;
    e.skillData = data;
    return e;
  };
  struct Case {
    AvailableSkillData data;
    std::string title, picture;
  };
  const TroopDataSO* ninja = gm_->GetTroopData(UNIT_TYPE::NINJA);
  const Case cases[] = {
      {entry(SkillType::Hub, Skill(1, &SkillData::HubCapacityChange, 1)), "Essence Hub",
       "icon_hub"},
      {entry(SkillType::Cart, Skill(1, &SkillData::CartCapacityChange, 1)), "Cart", "icon_cart"},
      {entry(SkillType::Utility, Skill(1, &SkillData::EssenceBoxCapacityChange, 1)), "Box Capacity",
       "icon_box"},
      {entry(SkillType::Utility, Skill(1, &SkillData::BaseHeal, 0.5f)), "Heal Base", "icon_heal"},
      {entry(SkillType::NINJA, Skill(1, &SkillData::DamageChange, 0.2f)), ninja->TroopName(),
       ninja->TroopImg(false)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(popup_->GetCardTitle(c.data), c.title);
    EXPECT_EQ(popup_->GetCardIconSprite(c.data), c.picture);
  }
}

}  // namespace
