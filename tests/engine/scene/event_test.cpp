/*
 * Checks how an event keeps its list of handlers: duplicates, subscribers that die, and changes
 * made while it is being invoked.
 */
#include <gtest/gtest.h>

#include "engine/event/event.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

struct Listener : Component {
  int hits = 0;
  void OnHit(int v) { hits += v; }
};

TEST(Events, MethodsAddAndRemoveLikeDelegates) {
  World world;
  Event<int> ev;
  auto* l = GameObject::Create("l")->AddComponent<Listener>();
  EXPECT_FALSE(ev.HasSubscribers());
  ev.Add(l, &Listener::OnHit);
  ev.Add(l, &Listener::OnHit);
  ev.Invoke(2);
  // Adding the same method twice calls it twice, 2 + 2 = 4. One Remove takes out one of the two,
  // so the next Invoke adds just 1.
  EXPECT_EQ(l->hits, 4);
  ev.Remove(l, &Listener::OnHit);
  ev.Invoke(1);
  EXPECT_EQ(l->hits, 5);
  ev.Remove(l, &Listener::OnHit);
  EXPECT_FALSE(ev.HasSubscribers());
}

TEST(Events, DestroyedSubscriberIsNeverCalled) {
  World world;
  Event<int> ev;
  auto* go = GameObject::Create("l");
  auto* l = go->AddComponent<Listener>();
  ev.Add(l, &Listener::OnHit);
  Destroy(go);
  EXPECT_FALSE(ev.HasSubscribers());
  ev.Invoke(1);  // would touch a dead component
  // The component can still be read here because its memory is kept until the frame ends.
  EXPECT_EQ(l->hits, 0);
  world.Step(0.016f);
  ev.Invoke(1);  // and freed memory after the frame
}

TEST(Events, HandlersMayChangeTheListDuringDispatch) {
  Event<> ev;
  std::vector<std::string> calls;
  // Declared ahead of the handlers, which capture it by reference and read the id only once Invoke
  // runs.
  SubscriptionId second = 0;
  ev.Add([&] {
    calls.push_back("first");
    ev.Remove(second);  // removed before its turn: not called
    ev.Add([&] { calls.push_back("added"); });
  });
  second = ev.Add([&] { calls.push_back("second"); });
  SubscriptionId self = 0;
  self = ev.Add([&] {
    calls.push_back("self");
    ev.Remove(self);
  });
  ev.Invoke();
  // A handler added during dispatch waits for the next Invoke.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}));
  calls.clear();
  ev.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

}  // namespace
