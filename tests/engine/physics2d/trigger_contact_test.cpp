#include <gtest/gtest.h>

#include <functional>

#include "engine/physics2d/trigger_listener2d.h"
#include "physics_fixture.h"

using namespace engine;
using test::MakeCircle;
using Strings = std::vector<std::string>;

namespace {

// Writes "self>other" on enter and "self<other" on exit, then runs the test's reaction.
struct Probe : Component, TriggerListener2D {
  Strings* journal = nullptr;
  std::function<void(Collider2D*)> onEnter;
  explicit Probe(Strings* j) : journal(j) {}
  void OnTriggerEnter2D(Collider2D* other) override {
    journal->push_back(gameObject()->name() + ">" + other->gameObject()->name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit2D(Collider2D* other) override {
    journal->push_back(gameObject()->name() + "<" + other->gameObject()->name());
  }
};

// Moves its object by a fixed step each Update, like the game's projectiles.
struct Mover : Component {
  Vector2 step;
  explicit Mover(Vector2 s) : step(s) {}
  void Update() override { transform()->Translate(step); }
};

struct TriggerContacts : ::testing::Test {
  World world;
  Strings journal;

  CircleCollider2D* Make(const std::string& name, Vector2 at, bool trigger, float radius = 0.5f) {
    auto* c = MakeCircle(name, at, radius, 0, trigger);
    c->gameObject()->AddComponent<Probe>(&journal);
    return c;
  }
  Probe* ProbeOf(Collider2D* c) { return c->gameObject()->GetComponent<Probe>(); }
  void Frame() { world.Step(1.0f / 60.0f); }
};

TEST_F(TriggerContacts, EnterAndExitPairsAsATriggerPassesThrough) {
  auto* shot = Make("shot", {-3, 0}, true, 0.25f);
  Make("e1", {0, 0}, false);
  Make("e2", {0.8f, 0}, false);
  Make("wall", {0, 0}, false);  // also made after e1: its contact comes after e1's
  shot->gameObject()->AddComponent<Mover>(Vector2{0.5f, 0});

  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_EQ(journal, (Strings{"shot>e1", "e1>shot", "shot>wall", "wall>shot",  // x = -0.5
                              "shot>e2", "e2>shot",                            // x = 0.5
                              "shot<e1", "e1<shot", "shot<wall", "wall<shot",  // x = 1
                              "shot<e2", "e2<shot"}));                         // x = 1.5
}

TEST_F(TriggerContacts, OnlyPairsWithATriggerReport) {
  Make("solid1", {0, 0}, false);
  Make("solid2", {0, 0}, false);
  Make("zone1", {5, 0}, true);
  Make("zone2", {5, 0}, true);
  Frame();
  Frame();
  EXPECT_EQ(journal, (Strings{"zone1>zone2", "zone2>zone1"})) << "once, not once per side";
}

TEST_F(TriggerContacts, ContactsFollowMovesMadeInUpdateThatFrame) {
  auto* shot = Make("shot", {-5, 0}, true);
  Make("enemy", {0, 0}, false);
  Frame();
  EXPECT_TRUE(journal.empty());
  struct Teleport : Component {
    void Update() override { transform()->SetPosition({0, 0}); }
  };
  shot->gameObject()->AddComponent<Teleport>();
  Frame();
  EXPECT_EQ(journal, (Strings{"shot>enemy", "enemy>shot"}));
}

TEST_F(TriggerContacts, TriggerThatDisablesItsColliderInTheCallback) {
  // A shot that can hit once, over three enemies at the same time: only the first is hit.
  auto* shot = Make("shot", {0, 0}, true);
  Make("e1", {0, 0}, false);
  Make("e2", {0, 0}, false);
  Make("e3", {0, 0}, false);
  ProbeOf(shot)->onEnter = [shot](Collider2D*) { shot->SetEnabled(false); };
  Frame();
  EXPECT_EQ(journal, (Strings{"shot>e1"}));
  journal.clear();
  Frame();
  // The shot heard the enter, so it hears the exit; e1 never heard an enter.
  EXPECT_EQ(journal, (Strings{"shot<e1"}));

  journal.clear();
  ProbeOf(shot)->onEnter = nullptr;
  shot->SetEnabled(true);
  Frame();
  EXPECT_EQ(journal, (Strings{"shot>e1", "e1>shot", "shot>e2", "e2>shot", "shot>e3", "e3>shot"}))
      << "rejoining starts fresh contacts";
}

TEST_F(TriggerContacts, TriggerThatReturnsItselfToThePoolInTheCallback) {
  auto* shot = Make("shot", {0, 0}, true);
  Make("e1", {0, 0}, false);
  Make("e2", {0, 0}, false);
  ProbeOf(shot)->onEnter = [shot](Collider2D*) { shot->gameObject()->SetActive(false); };
  Frame();
  Frame();
  // An inactive object hears nothing more; e1 heard no enter so gets no exit.
  EXPECT_EQ(journal, (Strings{"shot>e1"}));
}

TEST_F(TriggerContacts, CallbackThatDestroysTheOtherObject) {
  auto* shot = Make("shot", {0, 0}, true);
  auto* e1 = Make("e1", {0, 0}, false);
  Make("e2", {0, 0}, false);
  Ref<GameObject> victim(e1->gameObject());
  ProbeOf(shot)->onEnter = [](Collider2D* other) { Destroy(other->gameObject()); };
  Frame();
  EXPECT_FALSE(victim);
  // e1 is gone before it could hear; e2 is hit and destroyed too.
  EXPECT_EQ(journal, (Strings{"shot>e1", "shot>e2"}));
  journal.clear();
  Frame();
  Frame();
  EXPECT_TRUE(journal.empty()) << "contacts with destroyed colliders end silently";
  EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}) == std::vector<Collider2D*>{shot});
}

TEST_F(TriggerContacts, CallbackThatDestroysItsOwnObjectStopsTheRest) {
  auto* shot = Make("shot", {0, 0}, true);
  shot->gameObject()->AddComponent<Probe>(&journal);  // a second listener on the same object
  Make("e1", {0, 0}, false);
  Make("e2", {0, 0}, false);
  ProbeOf(shot)->onEnter = [shot](Collider2D*) { DestroyImmediate(shot->gameObject()); };
  Frame();
  Frame();
  EXPECT_EQ(journal, (Strings{"shot>e1"}));
}

TEST_F(TriggerContacts, DisabledListenersAndOtherSidesLeavingByDeactivation) {
  auto* zone = Make("zone", {0, 0}, true);
  auto* a = Make("a", {0, 0}, false);
  ProbeOf(a)->SetEnabled(false);
  Frame();
  EXPECT_EQ(journal, (Strings{"zone>a"})) << "a disabled listener hears nothing";
  journal.clear();
  ProbeOf(a)->SetEnabled(true);
  a->gameObject()->SetActive(false);
  Frame();
  EXPECT_EQ(journal, (Strings{"zone<a"})) << "the other side still exists, so it is named";
  journal.clear();
  zone->transform()->SetPosition({9, 9});
  a->gameObject()->SetActive(true);
  Frame();
  EXPECT_TRUE(journal.empty());
}

}  // namespace
