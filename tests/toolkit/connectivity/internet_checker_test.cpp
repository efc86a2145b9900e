// The connectivity check on a fake route and a fake ping, stepped on the test's own clock.
#include "toolkit/connectivity/internet_checker.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/base/log.h"
#include "engine/net/network.h"
#include "toolkit/connectivity/internet_manager.h"

using namespace engine;

namespace {

constexpr int kNever = -1;

// A ping per target that completes at its k-th look (1 = the first); counts starts and looks.
class ScriptedPinger final : public Pinger {
 public:
  struct Target {
    int completesAtLook = kNever;
    bool notPermitted = false;
    int starts = 0;
    int looks = 0;
  };
  std::map<std::string, Target> targets;

  class Request final : public PingRequest {
   public:
    explicit Request(Target& t) : t_(t) {}
    bool isDone() const override {
      ++t_.looks;
      return t_.completesAtLook != kNever && t_.looks >= t_.completesAtLook;
    }
    bool notPermitted() const override { return t_.notPermitted; }

   private:
    Target& t_;
  };
  std::unique_ptr<PingRequest> Start(const std::string& target) override {
    ++targets[target].starts;
    return std::make_unique<Request>(targets[target]);
  }
};

class InternetCheckerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto pinger = std::make_unique<ScriptedPinger>();
    ping = pinger.get();
    Network::SetPinger(std::move(pinger));
    Route(NetworkReachability::ReachableViaLocalAreaNetwork);
    checker = GameObject::Create("Checker")->AddComponent<Quorlin::InternetChecker>();
    checker->SetTargets({"first", "second"});
  }
  void TearDown() override { Network::SetOffline(); }

  void Route(NetworkReachability r) {
    Network::SetReachability(std::make_unique<FixedReachability>(r));
  }
  // Steps 0.05 s frames until the answer is there (at most `frames`).
  void StepUntil(const Quorlin::OnlineAnswer& answer, int frames = 400) {
    for (int i = 0; i < frames && !answer.isDone(); ++i) world.Step(0.05f);
  }
  ScriptedPinger::Target& T(const std::string& name) { return ping->targets[name]; }

  World world;
  ScriptedPinger* ping = nullptr;
  Quorlin::InternetChecker* checker = nullptr;
};

TEST_F(InternetCheckerTest, NoRouteIsOfflineWithoutAnyPing) {
  for (auto r : {NetworkReachability::NotReachable}) {
    Route(r);
    checker->Timeout = 1;
    auto answer = checker->CheckNetwork();
    EXPECT_TRUE(answer.isDone());
    EXPECT_FALSE(answer.result());
    EXPECT_TRUE(ping->targets.empty());
  }
}

// The budget table: how many 0.1 s waits each target gets, and the answer.
TEST_F(InternetCheckerTest, BudgetTable) {
  struct Case {
    const char* name;
    float timeout;
    int firstCompletesAt, secondCompletesAt;
    int firstLooks, secondLooks;  // waits = looks - 1
    bool online;
    NetworkReachability route;
  };
  const Case cases[] = {
      // Timeout 1 decreased in single precision falls below 0 after the tenth subtraction.
      {"timeout 1, no answers", 1, kNever, kNever, 11, 1, false,
       NetworkReachability::ReachableViaLocalAreaNetwork},
      {"second look answers", 1, 2, kNever, 2, 0, true,
       NetworkReachability::ReachableViaCarrierDataNetwork},
      {"first look answers", 0, 1, kNever, 1, 0, true,
       NetworkReachability::ReachableViaLocalAreaNetwork},
      {"timeout 0: one look each", 0, kNever, 1, 1, 1, true,
       NetworkReachability::ReachableViaLocalAreaNetwork},
      {"second target answers late", 1, kNever, 3, 11, 1, false,
       NetworkReachability::ReachableViaLocalAreaNetwork},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ping->targets.clear();
    T("first").completesAtLook = c.firstCompletesAt;
    T("second").completesAtLook = c.secondCompletesAt;
    Route(c.route);
    checker->Timeout = c.timeout;
    const double start = Time::timeAsDouble();
    auto answer = checker->CheckNetwork();
    StepUntil(answer);
    ASSERT_TRUE(answer.isDone());
    EXPECT_EQ(answer.result(), c.online);
    EXPECT_EQ(T("first").looks, c.firstLooks);
    EXPECT_EQ(T("second").looks, c.secondLooks);
    // Each wait is 0.1 s of game time.
    EXPECT_NEAR(Time::timeAsDouble() - start, 0.1 * (c.firstLooks - 1), 0.051);
  }
}

TEST_F(InternetCheckerTest, TimeScaleZeroFreezesAStartedCheck) {
  checker->Timeout = 1;
  T("first").completesAtLook = 3;
  auto answer = checker->CheckNetwork();
  world.StepFrames(2, 0.05f);
  const int looks = T("first").looks;
  Time::SetTimeScale(0);
  world.StepFrames(200, 0.05f);
  EXPECT_EQ(T("first").looks, looks);
  EXPECT_FALSE(answer.isDone());
  Time::SetTimeScale(1);
  StepUntil(answer);
  EXPECT_TRUE(answer.result());
}

// Regression: the budget used to be shared and never refilled, so after one slow check every
// later check answered offline at once.
TEST_F(InternetCheckerTest, EachCheckGetsTheWholeBudget) {
  checker->Timeout = 1;
  auto slow = checker->CheckNetwork();
  StepUntil(slow);
  ASSERT_FALSE(slow.result());

  ping->targets.clear();
  T("first").completesAtLook = 5;  // four waits: only with a fresh budget
  auto later = checker->CheckNetwork();
  StepUntil(later);
  EXPECT_TRUE(later.result());
  EXPECT_EQ(checker->Timeout, 1.0f);  // the authored value is left as it was
}

// Regression: two checks at once used to share the target index.
TEST_F(InternetCheckerTest, ConcurrentChecksKeepTheirOwnTarget) {
  checker->Timeout = 0.3f;
  T("second").completesAtLook = 1;
  auto a = checker->CheckNetwork();
  world.StepFrames(3, 0.05f);
  auto b = checker->CheckNetwork();
  StepUntil(a);
  StepUntil(b);
  EXPECT_TRUE(a.result());
  EXPECT_TRUE(b.result());
  EXPECT_EQ(T("first").starts, 2);
  EXPECT_EQ(T("second").starts, 2);
}

// Regression: destroying the checker used to leave the waiting check waiting for ever.
TEST_F(InternetCheckerTest, ACheckWhoseObjectIsDestroyedAnswersFalse) {
  checker->Timeout = 5;
  auto answer = checker->CheckNetwork();
  world.StepFrames(3, 0.05f);
  Destroy(checker->gameObject());
  world.Step(0.05f);
  ASSERT_TRUE(answer.isDone());
  EXPECT_FALSE(answer.result());
}

TEST_F(InternetCheckerTest, UnprivilegedEchoNotAllowedAnswersFalseWithOneLine) {
  LogCapture log;
  checker->Timeout = 1;
  T("first").notPermitted = true;
  for (int i = 0; i < 2; ++i) {
    auto answer = checker->CheckNetwork();
    StepUntil(answer);
    EXPECT_TRUE(answer.isDone());
    EXPECT_FALSE(answer.result());
  }
  EXPECT_EQ(log.Count("unprivileged ICMP echo"), 1u);
  EXPECT_EQ(T("second").starts, 0);
}

TEST_F(InternetCheckerTest, TheManagerWritesTheAnswer) {
  struct Case {
    NetworkReachability route;
    const char* line;
  };
  for (Case c : {Case{NetworkReachability::ReachableViaLocalAreaNetwork, "Is online: True"},
                 Case{NetworkReachability::NotReachable, "Is online: False"}}) {
    LogCapture log;
    Route(c.route);
    T("first").completesAtLook = 1;
    auto* manager = GameObject::Create("Manager")->AddComponent<Quorlin::InternetManager>();
    manager->SetInternetChecker(checker);
    world.StepFrames(5, 0.05f);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], c.line);
    Destroy(manager->gameObject());
    world.Step(0.05f);
    ping->targets.clear();
  }
}

}  // namespace
