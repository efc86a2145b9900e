/*
 * Checks the typing coroutine that reveals a text one character at a time. The fixture builds a
 * text holding "old" and a component to run the coroutine; one test steps the world and compares
 * the recorded changes, the other expects an empty string to finish without a step.
 */
#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "toolkit/tools/utility.h"

using namespace engine;
using Tools::Utility;

namespace {

struct Runner : Component {};

class TypingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* go = GameObject::CreateWith<ui::RectTransform>("Description");
    text_ = go->AddComponent<ui::Text>();
    // A non-empty start, so the empty-text test can tell clearing from never writing.
    text_->SetText("old");
    runner_ = go->AddComponent<Runner>();
  }
  // Steps in 5 ms frames and records each change of the text with the real time it showed.
  void RecordFor(float seconds) {
    for (float t = 0; t < seconds; t += 0.005f) {
      world_.Step(0.005f);
      if (seen_.empty() || seen_.back().second != text_->text()) {
        seen_.emplace_back(Time::unscaledTime(), text_->text());
      }
    }
  }

  World world_;
  ui::Text* text_ = nullptr;
  Runner* runner_ = nullptr;
  std::vector<std::pair<float, std::string>> seen_;
};

TEST_F(TypingTest, TypesOneCharacterAtATimeOnRealTimeWithLongerBlanks) {
  // With game time stopped, only a wait on unscaled time can advance the typing.
  Time::SetTimeScale(0);
  int done = 0;
  runner_->StartCoroutine(Utility::AnimateTextLikeTyping(text_, "a bé", [&] { ++done; }));
  EXPECT_EQ(text_->text(), "a") << "the first character shows at once";
  RecordFor(0.3f);
  // Typing byte by byte would split the two-byte é and record a fifth state.
  ASSERT_EQ(seen_.size(), 4u);
  // "a" for 0.03 s, "a " for 0.08 s, then "a b" for 0.03 s, then the whole text.
  EXPECT_EQ(seen_[0].second, "a");
  EXPECT_EQ(seen_[1].second, "a ");
  // The tolerance covers one 5 ms frame plus float rounding.
  EXPECT_NEAR(seen_[1].first, 0.03f, 0.006f);
  EXPECT_EQ(seen_[2].second, "a b");
  EXPECT_NEAR(seen_[2].first, 0.11f, 0.006f);
  EXPECT_EQ(seen_[3].second, "a bé") << "a two-byte letter is typed whole";
  EXPECT_NEAR(seen_[3].first, 0.14f, 0.006f);
  EXPECT_EQ(done, 1);
}

TEST_F(TypingTest, EmptyTextClearsAndCompletesAtOnce) {
  int done = 0;
  runner_->StartCoroutine(Utility::AnimateTextLikeTyping(text_, "", [&] { ++done; }));
  EXPECT_EQ(text_->text(), "");
  EXPECT_EQ(done, 1);
}

}  // namespace
