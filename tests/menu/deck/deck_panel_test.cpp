// The deck panels' own set-up waits for the end of the frame they started in.
#include "menu/deck/deck_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/world.h"

namespace {

std::vector<std::string> calls;

class RecordingPanel : public DeckPanel {
 protected:
  void OnStart() override { calls.push_back("panel set-up"); }
};

// Reports what the panel has done by the last step of the frame it starts in.
class LateWatcher : public engine::Component {
 public:
  void LateUpdate() override { calls.push_back("late update"); }
};

TEST(DeckPanel, ItsSetUpRunsAfterTheLastStepOfItsFirstFrame) {
  calls.clear();
  engine::World world;
  engine::GameObject* go = engine::GameObject::Create("Panel");
  go->AddComponent<RecordingPanel>();
  go->AddComponent<LateWatcher>();
  world.StepFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"late update", "panel set-up"}));
  world.StepFrames(2);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"late update", "panel set-up", "late update", "late update"}))
      << "once only";
}

}  // namespace
