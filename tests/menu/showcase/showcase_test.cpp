/*
 * Checks which features and troops get an unlock popup, in what order, and what pressing OK does.
 * The tests set the world number, the tutorial state and the stored "already shown" markers, then
 * call Build, and from there on step time by hand. The features popup goes through its list first,
 * the troops popup follows, and finishedAt gets one entry when the whole run is over. The markers
 * live in PreferenceStore under separate keys for features and troops, and OK writes them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/storage/preference_store.h"
#include "tests/menu/showcase/showcase_fixture.h"

using namespace engine;

namespace {

// Reduces a list to its identifiers in their order, so a comparison also checks the sequence.
std::vector<int> Ids(const std::vector<FeatureShowcaseData>& list) {
  std::vector<int> ids;
  for (const auto& f : list) ids.push_back(f.featureId);
  return ids;
}
std::vector<int> Ids(const std::vector<const TroopDataSO*>& list) {
  std::vector<int> ids;
  for (const auto* t : list) ids.push_back(t->TroopId());
  return ids;
}

TEST(ShowcaseTitle, NameInYellowThenUnlocked) {
  EXPECT_EQ(ShowcasePopup::TitleText("Skill Tree"), "<color=#FFEB04>Skill Tree</color> Unlocked");
}

TEST(ShowcaseDue, FeaturesAndTroopsDueTable) {
  struct Case {
    const char* what;
    int world;
    bool tutorialDone;
    std::vector<std::string> marked;
    std::vector<int> features, troops;
  };
  // Feature(id, world) is due once that world is reached and its marker is absent; at world 0,
  // feature 0 and troop 2 also wait for the tutorial. At world 2 with feature 5 and troop 3
  // marked, {0, 5, 1} shrinks to {0, 1} and {2, 3, 4} to {2, 4}.
  const Case cases[] = {
      {"fresh install at world 0", 0, false, {}, {5}, {}},
      {"tutorial done at world 0", 0, true, {}, {0, 5}, {2}},
      {"world 1", 1, true, {}, {0, 5, 1}, {2, 3}},
      {"world 2, some shown",
       2,
       true,
       {"alreadyShowedFeature 5", "alreadyShowed 3"},
       {0, 1},
       {2, 4}},
      {"everything shown",
       2,
       true,
       {"alreadyShowedFeature 0", "alreadyShowedFeature 1", "alreadyShowedFeature 5",
        "alreadyShowed 2", "alreadyShowed 3", "alreadyShowed 4"},
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowcaseFixture s;
    s.menu.gm->GetPlayerData().currentWorldId = c.world;
    if (c.tutorialDone) s.menu.gm->SetGameplayTutorialAsFinished();
    for (const auto& key : c.marked) PreferenceStore::SetInt(key, 1);
    s.Build({Feature(0, 0), Feature(5, 0), Feature(1, 1)});
    s.Step(ShowcaseFixture::kFrame);
    EXPECT_EQ(Ids(s.showcases.features->unlockedFeatures()), c.features);
    // Walk through the features to reach the troops.
    for (size_t i = 0; i < c.features.size(); ++i) {
      ASSERT_TRUE(s.UntilOk(s.showcases.features));
      s.showcases.features->OnCloseClicked();
      // 1.7 s outlasts the 1.5 s pause after an entry, so the next feature, or the troops after
      // the last one, can start.
      s.Step(1.7f);
    }
    s.Step(ShowcaseFixture::kFrame);
    EXPECT_EQ(Ids(s.showcases.troops->unlockedTroops()), c.troops);
    EXPECT_EQ(s.showcases.troops->wantsOpen(), !c.troops.empty());
  }
}

TEST(ShowcaseRun, NothingDueOpensNothingAndFinishesOnceAfterAQuarterSecond) {
  ShowcaseFixture s;
  // The only feature asks for world 3, which the player has not reached. The finish still comes
  // 0.25 s late: one frame plus 0.2 s is too early, and the further 3 s show that it is reported
  // once and not again.
  s.Build({Feature(1, 3)});
  const float start = Time::unscaledTime();
  s.Step(ShowcaseFixture::kFrame);
  EXPECT_FALSE(s.showcases.features->wantsOpen());
  EXPECT_FALSE(s.showcases.troops->wantsOpen());
  s.Step(0.2f);
  EXPECT_TRUE(s.finishedAt.empty());
  s.Step(3);
  ASSERT_EQ(s.finishedAt.size(), 1u);
  EXPECT_NEAR(s.finishedAt[0] - start, 0.25f, 2 * ShowcaseFixture::kFrame);
}

TEST(ShowcaseRun, TwoEntriesInARowEachAfterThePreviousOkFlyAndPause) {
  ShowcaseFixture s;
  s.menu.gm->GetPlayerData().currentWorldId = 1;
  s.menu.gm->SetGameplayTutorialAsFinished();
  PreferenceStore::SetInt("alreadyShowed 2", 1);
  s.Build({Feature(0, 0, "DeckSection"), Feature(1, 1)});  // the second has no target
  s.Step(ShowcaseFixture::kFrame);
  FeatureShowcasePopup* features = s.showcases.features;
  ASSERT_TRUE(features->wantsOpen());

  ASSERT_TRUE(s.UntilOk(features));
  EXPECT_EQ(features->currentFeatureIndex(), 0);
  EXPECT_FALSE(PreferenceStore::HasKey("alreadyShowedFeature 0"));
  features->OnCloseClicked();
  EXPECT_TRUE(PreferenceStore::HasKey("alreadyShowedFeature 0")) << "marked at OK";
  EXPECT_FALSE(PreferenceStore::HasKey("alreadyShowed 0")) << "troop 0's marker is its own";
  EXPECT_FALSE(features->IsFeatureShowing());
  s.Step(0.2f);
  EXPECT_EQ(s.IconsInFlight(), 1) << "the deck picture flies to the deck tab";
  // 0.2 + 1.2 = 1.4 s since OK is just short of the 1.5 s pause; the further 0.4 s take it to 1.8
  // s.
  s.Step(1.2f);
  EXPECT_FALSE(features->IsFeatureShowing()) << "the next one waits 1.5 s after the fly";
  s.Step(0.4f);
  EXPECT_TRUE(features->IsFeatureShowing());
  EXPECT_EQ(features->featureName->text(), ShowcasePopup::TitleText("Feature1"));

  ASSERT_TRUE(s.UntilOk(features));
  features->OnCloseClicked();
  s.Step(0.2f);
  EXPECT_EQ(s.IconsInFlight(), 0) << "no target, no icon";
  s.Step(1.5f);
  // Then the troops: troop 3 (world 1) only, since 2 was shown before and 0 and 1 never are.
  NewTroopUnlockedPopup* troops = s.showcases.troops;
  EXPECT_FALSE(features->wantsOpen());
  EXPECT_TRUE(troops->wantsOpen());
  ASSERT_TRUE(s.UntilOk(troops));
  EXPECT_EQ(troops->troopName->text(), ShowcasePopup::TitleText("Troop3"));
  EXPECT_TRUE(s.finishedAt.empty());
  troops->OnCloseClicked();
  EXPECT_TRUE(PreferenceStore::HasKey("alreadyShowed 3"));
  s.Step(2.5f);
  EXPECT_EQ(s.finishedAt.size(), 1u);
  EXPECT_FALSE(troops->wantsOpen());
}

TEST(ShowcaseRun, ADoubleOkMarksOnlyTheEntryShown) {
  ShowcaseFixture s;
  s.menu.gm->SetGameplayTutorialAsFinished();
  s.Build({Feature(0, 0, "DeckSection"), Feature(7, 0)});
  s.Step(ShowcaseFixture::kFrame);
  FeatureShowcasePopup* features = s.showcases.features;
  ASSERT_TRUE(s.UntilOk(features));
  features->okButton->Press();
  s.Step(0.05f);  // still shrinking
  // The first OK has already moved the index on to feature 7 while the popup is still shrinking.
  // These late presses must be ignored, or feature 7 would be marked without having been seen.
  features->okButton->Press();
  features->OnCloseClicked();
  EXPECT_TRUE(PreferenceStore::HasKey("alreadyShowedFeature 0"));
  EXPECT_FALSE(PreferenceStore::HasKey("alreadyShowedFeature 7"));
  EXPECT_EQ(features->currentFeatureIndex(), 1);
  s.Step(1.8f);
  EXPECT_TRUE(features->IsFeatureShowing()) << "the second is presented after all";
  ASSERT_TRUE(s.UntilOk(features));
  features->OnCloseClicked();
  EXPECT_TRUE(PreferenceStore::HasKey("alreadyShowedFeature 7"));
}

// Feature 3 and troop 3 share an identifier: presenting one must not count for the other.
TEST(ShowcaseRun, AFeatureNeverHidesTheTroopOfTheSameIdentifier) {
  ShowcaseFixture s;
  s.menu.gm->GetPlayerData().currentWorldId = 1;
  s.menu.gm->SetGameplayTutorialAsFinished();
  // This leaves troop 3 as the one troop due at world 1, so an empty list below would mean that
  // feature 3's marker was taken for the troop's.
  PreferenceStore::SetInt("alreadyShowed 2", 1);
  s.Build({Feature(3, 0)});
  s.Step(ShowcaseFixture::kFrame);
  ASSERT_TRUE(s.UntilOk(s.showcases.features));
  s.showcases.features->OnCloseClicked();
  s.Step(1.7f);
  EXPECT_EQ(Ids(s.showcases.troops->unlockedTroops()), (std::vector<int>{3}));
}

TEST(ShowcaseRun, ATroopWithoutAPictureIsShownWithoutOne) {
  ShowcaseFixture s;
  s.menu.gm->GetPlayerData().currentWorldId = 2;
  PreferenceStore::SetInt("alreadyShowed 2", 1);
  PreferenceStore::SetInt("alreadyShowed 3", 1);
  s.Build({});
  s.showcases.troops->troopImages.resize(3);  // pictures for troops 0-2 only
  s.Step(ShowcaseFixture::kFrame);
  NewTroopUnlockedPopup* troops = s.showcases.troops;
  // Troop 4 has no slot in a picture list that ends at index 2. It must still be presented, and
  // the loop below checks that no other troop's picture stands in for it.
  ASSERT_EQ(Ids(troops->unlockedTroops()), (std::vector<int>{4}));
  ASSERT_TRUE(s.UntilOk(troops));
  for (const auto& image : troops->troopImages) {
    if (image) {
      EXPECT_FALSE(image->activeSelf());
    }
  }
  troops->OnCloseClicked();
  s.Step(0.3f);
  EXPECT_EQ(s.IconsInFlight(), 1) << "its card picture still flies to the deck";
  s.Step(2.5f);
  EXPECT_EQ(s.finishedAt.size(), 1u);
}

TEST(ShowcaseRun, TheIconLandsOnTheDeckTabAndTheScreenClears) {
  ShowcaseFixture s;
  s.menu.gm->GetPlayerData().currentWorldId = 1;
  s.menu.gm->SetGameplayTutorialAsFinished();
  PreferenceStore::SetInt("alreadyShowed 2", 1);
  s.Build({});
  s.Step(ShowcaseFixture::kFrame);
  NewTroopUnlockedPopup* troops = s.showcases.troops;
  ASSERT_TRUE(s.UntilOk(troops));
  troops->OnCloseClicked();
  s.Step(0.05f);
  ASSERT_EQ(s.IconsInFlight(), 1);
  Transform* icon = FlyobjectManager::GetInstance()->gameObject()->children()[0]->transform();
  // A Ref turns false once its object is destroyed, while the raw pointer would dangle; the loop
  // uses this to notice the landing. The position is read before each step, so `last` comes from
  // the frame before the icon vanished, hence the tolerance of 30. The limit of 90 frames ends the
  // loop if the icon never lands.
  Ref<Transform> iconRef(icon);
  Vector3 last;
  for (int i = 0; i < 90 && iconRef; ++i) {
    last = iconRef->position();
    s.Step(ShowcaseFixture::kFrame);
  }
  EXPECT_FALSE(iconRef);
  EXPECT_NEAR(last.x, s.deckTab->position().x, 30);
  EXPECT_NEAR(last.y, s.deckTab->position().y, 30);
  EXPECT_TRUE(troops->flyObjectParticle->isPlaying());
}

}  // namespace
