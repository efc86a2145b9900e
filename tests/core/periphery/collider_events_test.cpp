/*
 * Checks the components that pass collider contacts and clicks on to bindable callback lists, and
 * the log wrapper that turns values into lines of text. The relay test moves one circle into
 * another and out again, then plays scripted taps; the callbacks write into one list of strings,
 * so both the order of calls and their absence are checked. The log test swaps the global sink for
 * a collecting one and puts the old one back before it compares.
 */
#include "core/periphery/collider_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/periphery/vusk_log.h"
#include "engine/base/log.h"
#include "engine/physics2d/circle_collider2d.h"
#include "tests/engine/ui/ui_test_scene.h"

using namespace engine;

namespace {

CircleCollider2D* Circle(const std::string& name, Vector2 at, bool trigger) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(at);
  auto* c = go->AddComponent<CircleCollider2D>();
  c->SetRadius(0.5f);
  c->SetIsTrigger(trigger);
  return c;
}

// A null collider becomes "none", so a callback that gets none shows up in the compared list
// instead of crashing the test.
std::string NameOf(Collider2D* c) {
  return c ? c->gameObject()->name() : "none";
}

TEST(ColliderRelays, ContactsAndClicksReachTheBoundListsAndUnsetListsAreSkipped) {
  ui::testing::UiScene scene(1080, 1920);
  Camera* cam = scene.MakeCamera(5);
  scene.MakeCanvas("canvas");  // taps are routed once there is an interface
  CircleCollider2D* zone = Circle("zone", {0, 0}, true);
  CircleCollider2D* walker = Circle("walker", {5, 0}, false);
  std::vector<std::string> calls;
  auto* all = zone->gameObject()->AddComponent<ColliderEvents>();
  // The event fields start out unset, so emplace has to create the list before a listener can be
  // added.
  all->onContactEnter.emplace().AddPersistentListener(
      [&](Collider2D* c) { calls.push_back("enter " + NameOf(c)); });
  all->onContactExit.emplace().AddPersistentListener(
      [&](Collider2D* c) { calls.push_back("exit " + NameOf(c)); });
  all->onColliderClick.emplace().AddPersistentListener([&] { calls.push_back("click"); });
  auto* physics = zone->gameObject()->AddComponent<PhysicsEvents>();
  physics->ContactEnterEvent.emplace().AddPersistentListener(
      [&](Collider2D* c) { calls.push_back("physics " + NameOf(c)); });
  // The walker's relays were never bound: its contacts and taps must pass them by.
  walker->gameObject()->AddComponent<ColliderEvents>();
  walker->gameObject()->AddComponent<PhysicsEvents>();

  scene.Step();
  // With radius 0.5 each, the circles overlap when their centres are less than 1 apart: at 0.2
  // they do, at 5 they do not. Each move gets its own step, so that entering and leaving are seen
  // separately.
  walker->transform()->SetPosition({0.2f, 0, 0});
  scene.Step();
  walker->transform()->SetPosition({5, 0, 0});
  scene.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"enter walker", "physics walker", "exit walker"}));

  calls.clear();
  const Vector3 onZone = cam->WorldToScreenPoint({0, 0, 0});
  const Vector3 onWalker = cam->WorldToScreenPoint({5, 0, 0});
  ScriptedInputSource script;
  script.Tap(0, {onZone.x, onZone.y});
  script.Tap(3, {onWalker.x, onWalker.y});
  // Pressed on the zone, moved to the walker and released there. The one expected click is
  // therefore the tap at frame 0; the tap at frame 3 lands on the walker, whose lists are unset.
  script.Press(6, {onZone.x, onZone.y}).Move(7, {onWalker.x, onWalker.y}).Release(8);
  scene.Play(script, 10);
  EXPECT_EQ(calls, (std::vector<std::string>{"click"})) << "a press slid off is no click";
}

TEST(VuskLog, WritesTheMessagesTextAsALineOrAnError) {
  std::vector<std::pair<LogLevel, std::string>> lines;
  // The sink captures the local vector by reference, so it has to be taken out again before the
  // test ends.
  Log::Sink previous =
      Log::SetSink([&](LogLevel l, const std::string& s) { lines.emplace_back(l, s); });
  VuskLog::Log("ready");
  VuskLog::Log(42);
  VuskLog::LogError(std::string("lost"));
  VuskLog::Log(true);
  Log::SetSink(previous);
  const std::vector<std::pair<LogLevel, std::string>> expected = {{LogLevel::Info, "ready"},
                                                                  {LogLevel::Info, "42"},
                                                                  {LogLevel::Error, "lost"},
                                                                  {LogLevel::Info, "true"}};
  EXPECT_EQ(lines, expected);
}

}  // namespace
