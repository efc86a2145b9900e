// The world carousel: arrows and Play by the player's progress, the strip's snaps, the worlds
// beyond the last picture and a double tap on Play.
#include <gtest/gtest.h>

#include "core/scenes/transition_manager.h"
#include "engine/base/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "tests/menu/menu_fixture.h"

namespace {

// What the player can see of the carousel at one moment. The tables below fill it by position, so
// the order of the four flags matters.
struct Shown {
  std::string label;
  bool left, right, play, shine;
};

Shown Read(const BattleView* v) {
  return {v->worldText->text(), v->leftArrowButton->interactable(),
          v->rightArrowButton->interactable(), v->playButton->interactable(),
          v->playButtonShiny->isPlaying()};
}

// These are EXPECTs, so one run reports all the parts that differ and not just the first.
void ExpectShown(const BattleView* v, const Shown& want) {
  const Shown got = Read(v);
  EXPECT_EQ(got.label, want.label);
  EXPECT_EQ(got.left, want.left) << "left arrow";
  EXPECT_EQ(got.right, want.right) << "right arrow";
  EXPECT_EQ(got.play, want.play) << "Play";
  EXPECT_EQ(got.shine, want.shine) << "Play's shine";
}

// The strip moves left to show later worlds, so a world is in view when this equals minus the x of
// its picture.
float StripX(const BattleView* v) {
  return v->GetImageContainer()->anchoredPosition().x;
}

// Which worlds have their carousel picture drawn so far.
std::vector<bool> Drawn(const BattleView* v) {
  std::vector<bool> drawn;
  for (const auto& picture : v->worldImages) {
    drawn.push_back(picture->GetComponent<engine::SpriteRenderer>()->sprite != nullptr);
  }
  return drawn;
}

TEST(WorldCarousel, AWorldsPictureIsDrawnWhenTheCarouselFirstShowsIt) {
  MenuFixture menu({.world = 1, .tutorialDone = true});
  BattleView* v = menu.battle;
  ASSERT_EQ(v->WorldCount(), 6);
  using D = std::vector<bool>;
  // The first frame still stands at the first world (the snap to the current one comes at
  // its end); the rest wait to be shown.
  EXPECT_EQ(Drawn(v), (D{true, true, false, false, false, false}));
  // Sliding two worlds on passes the one between: each is drawn as it comes into view.
  v->OnRightArrowClick();
  v->OnRightArrowClick();
  menu.world().StepSeconds(0.4f);
  EXPECT_EQ(Drawn(v), (D{true, true, true, true, false, false}));
  const auto third = v->worldImages[3]->GetComponent<engine::SpriteRenderer>()->sprite;
  ASSERT_NE(third, nullptr);
  EXPECT_GT(third->width(), 0);
  // Coming back draws nothing again.
  v->OnLeftArrowClick();
  menu.world().StepSeconds(0.4f);
  EXPECT_EQ(v->worldImages[3]->GetComponent<engine::SpriteRenderer>()->sprite, third);
}

TEST(WorldCarousel, ArrowsAndPlayFollowTheShownWorldAndTheProgress) {
  MenuFixture menu({.world = 1, .tutorialDone = true});
  BattleView* v = menu.battle;
  ASSERT_EQ(v->WorldCount(), 6);
  // World ids count from 0 and labels from 1: the fixture's world 1 is picture 1 and reads "World:
  // 2".
  const float w = v->worldImages[1]->localPosition().x;
  EXPECT_FLOAT_EQ(StripX(v), -w) << "snapped at once on opening";
  ExpectShown(v, {"World: 2", true, true, true, true});

  struct Step {
    bool right;
    Shown shown;
  };
  const Step steps[] = {
      {true, {"World: 3", true, true, false, false}},  // beyond the progress
      {true, {"World: 4", true, true, false, false}},
      {false, {"World: 3", true, true, false, false}},
      {false, {"World: 2", true, true, true, true}},   // back at the current world
      {false, {"World: 1", false, true, true, true}},  // won already: playable again
      {false, {"World: 1", false, true, true, true}},  // the end: nothing moves
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.shown.label);
    // Taken afresh for each step, so the comparison below proves exactly one click per call, also
    // for the last step, where the strip is already at its end.
    const size_t sounds = MenuFixture::SoundsPlayed();
    // The handlers themselves: at the end of the range the arrow is off, yet a call still
    // clicks and moves nothing.
    if (s.right)
      v->OnRightArrowClick();
    else
      v->OnLeftArrowClick();
    EXPECT_EQ(MenuFixture::SoundsPlayed(), sounds + 1) << "every tap clicks";
    // Read before time moves on: label and buttons change with the tap and do not wait for the
    // slide.
    ExpectShown(v, s.shown);
    menu.world().StepSeconds(0.4f);
  }
  EXPECT_FLOAT_EQ(StripX(v), 0);
  // Coming back to a playable world punches Play.
  v->rightArrowButton->Press();
  // From "World: 1" the two presses lead through "World: 2" to "World: 3", which is beyond the
  // progress. The press back makes Play available again, and 0.05 s later its scale is still in
  // the middle of the punch.
  v->rightArrowButton->Press();
  v->leftArrowButton->Press();
  menu.world().StepSeconds(0.05f);
  EXPECT_NE(v->playButton->transform()->localScale().x, 1);
}

TEST(WorldCarousel, ANewPlayerStartsAtWorldOneAndTheLastWorldEndsTheRange) {
  MenuFixture menu;
  ExpectShown(menu.battle, {"World: 1", false, true, true, true});
  // Five presses reach the last world, id 5, and the two extra ones must change nothing. Browsing
  // goes to the end of the range although only the first world can be played.
  for (int i = 0; i < 7; ++i) {
    menu.battle->rightArrowButton->Press();
    menu.world().StepSeconds(0.1f);
  }
  EXPECT_EQ(menu.battle->selectedWorldId, 5);
  ExpectShown(menu.battle, {"World: 6", true, false, false, false});
  // The taps came 0.1 s apart, so the strip needs this time to finish its last slide.
  menu.world().StepSeconds(0.4f);
  EXPECT_FLOAT_EQ(StripX(menu.battle), -menu.battle->worldImages[5]->localPosition().x);
}

TEST(WorldCarousel, AFastSecondTapTakesOverFromWhereTheStripIs) {
  MenuFixture menu;
  BattleView* v = menu.battle;
  v->rightArrowButton->Press();
  menu.world().StepSeconds(0.1f);
  // Caught between picture 0 at x = 0 and picture 1, which proves that the first slide is still
  // running when the second tap comes.
  const float midway = StripX(v);
  EXPECT_LT(midway, 0);
  EXPECT_GT(midway, -v->worldImages[1]->localPosition().x);
  v->rightArrowButton->Press();
  menu.world().StepFrames(1);
  EXPECT_LT(StripX(v), midway) << "the new slide starts from the strip's present place";
  // Kill returns the number of tweens it ended on the strip. Two would mean that both slides were
  // still pulling at it.
  EXPECT_EQ(engine::Tween::Kill(v->GetImageContainer()), 1) << "the first slide was ended";
}

TEST(WorldCarousel, WorldsBeyondTheLastPictureShowItAndStayPlayable) {
  MenuFixture menu({.world = 7, .tutorialDone = true});
  BattleView* v = menu.battle;
  // World id 7 has no picture of its own among the six, so the strip rests on the last one, index
  // 5.
  const float last = -v->worldImages[5]->localPosition().x;
  EXPECT_FLOAT_EQ(StripX(v), last);
  ExpectShown(v, {"World: 8", true, false, true, true});
  v->leftArrowButton->Press();
  ExpectShown(v, {"World: 7", true, true, true, true});
  v->rightArrowButton->Press();  // back to the player's own world
  ExpectShown(v, {"World: 8", true, false, true, true});
  menu.world().StepSeconds(0.4f);
  EXPECT_FLOAT_EQ(StripX(v), last);
  v->playButton->Press();
  // Play starts the world named by the label, id 7, and not the index of the picture shown.
  EXPECT_EQ(GameManager::LoadedWorldInd, 7);
}

TEST(WorldCarousel, AnIndexOutsideTheRangeIsReportedAndChangesNothing) {
  MenuFixture menu;
  engine::LogCapture log;
  const float x = StripX(menu.battle);
  // One index is past the end and one below zero, each with a different second argument, so both
  // ways of calling are covered.
  menu.battle->SnapToWorld(9, false);
  menu.battle->SnapToWorld(-1, true);
  EXPECT_TRUE(log.Contains("Invalid world index requested: 9"));
  EXPECT_TRUE(log.Contains("Invalid world index requested: -1"));
  EXPECT_FLOAT_EQ(StripX(menu.battle), x);
  EXPECT_EQ(menu.battle->worldText->text(), "World: 1");
}

TEST(WorldCarousel, ADoubleTapOnPlayStartsOneBattleOfTheShownWorld) {
  MenuFixture menu({.world = 2, .tutorialDone = true});
  BattleView* v = menu.battle;
  // Moves from the player's world 2 to world 1, so that loading the player's own world by mistake
  // would be noticed.
  v->leftArrowButton->Press();
  int loads = 0;
  auto sub = TransitionManager::OnLevelTransitionComplete.Add([&] { ++loads; });
  // A value that no world has, so the 1 expected below can only come from this test's presses.
  GameManager::LoadedWorldInd = -1;
  v->playButton->Press();
  // No frame runs between the two presses, so the first has to block the second at once.
  v->playButton->Press();
  EXPECT_EQ(GameManager::LoadedWorldInd, 1);
  EXPECT_FALSE(v->playButton->interactable());
  v->rightArrowButton->Press();  // browsing on does not turn Play back on
  EXPECT_FALSE(v->playButton->interactable());
  // Calls the handler directly, past the disabled button, so the handler itself has to refuse a
  // second start.
  v->OnPlayButtonPressed();
  EXPECT_EQ(GameManager::LoadedWorldInd, 1);
  EXPECT_TRUE(menu.transition->IsChanging());
  menu.world().StepSeconds(2);
  EXPECT_EQ(loads, 1);
  // The event outlives the test and the listener refers to the local counter, so it has to be
  // removed before the counter goes away.
  TransitionManager::OnLevelTransitionComplete.Remove(sub);
}

}  // namespace
