// The watchdog against a server of the test's own on 127.0.0.1 (never the internet). Game
// time is stepped by the test, so the 5 s interval and the 10 s watchdog pass in a few
// milliseconds; only the fetches themselves take (short) real time.
#include "core/connectivity/internet_connection_checker.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/net/network.h"
#include "tests/fixtures/loopback_http_server.h"

using namespace engine;
using testing_support::LoopbackHttpServer;
using Mode = LoopbackHttpServer::Mode;

namespace {

class WatchdogTest : public ::testing::Test {
 protected:
  void SetUp() override { Network::SetHttp(std::make_unique<CurlHttpClient>()); }
  void TearDown() override {
    Time::SetTimeScale(1);
    Network::SetOffline();
  }

  InternetConnectionChecker* Make(const std::string& address) {
    auto* c = GameObject::Create("Watchdog")->AddComponent<InternetConnectionChecker>();
    c->address = address;
    return c;
  }
  // Steps frames of `delta` until `condition` holds, giving the fetch worker a moment of real
  // time between frames; false after 3 s of real time.
  bool StepUntil(const std::function<bool()>& condition, float delta = 0.1f) {
    return LoopbackHttpServer::WaitFor([&] {
      world.Step(delta);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
      return condition();
    });
  }
  // Steps `seconds` of game time in 0.25 s frames, with no real waiting.
  void StepGame(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 0.25f) world.Step(0.25f);
  }

  World world;
};

TEST_F(WatchdogTest, NoNetworkOrAFailingPageLeavesTheFlagFalseAndChecksEveryFiveSeconds) {
  int closedPort;
  {
    LoopbackHttpServer gone;
    closedPort = std::stoi(gone.url().substr(17));
  }
  LoopbackHttpServer failing(Mode::Fail);
  for (std::string address :
       {"http://127.0.0.1:" + std::to_string(closedPort) + "/", failing.url()}) {
    SCOPED_TRACE(address);
    auto* checker = Make(address);
    std::vector<double> starts;
    int seen = 0;
    while (starts.size() < 3) {
      ASSERT_TRUE(StepUntil([&] { return checker->fetchesStarted() > seen; }, 0.05f));
      seen = checker->fetchesStarted();
      starts.push_back(Time::timeAsDouble());
      EXPECT_FALSE(checker->IsInternetAvailable());
    }
    for (size_t i = 1; i < starts.size(); ++i) {
      EXPECT_GE(starts[i] - starts[i - 1], 5.0);
      EXPECT_LT(starts[i] - starts[i - 1], 6.0);  // the fetch itself takes a few frames
    }
    EXPECT_FALSE(checker->IsInternetAvailable());
    Destroy(checker->gameObject());
    world.Step(0.05f);
  }
}

TEST_F(WatchdogTest, AnAnsweredPageSetsTheFlag) {
  LoopbackHttpServer server(Mode::Answer);
  auto* checker = Make(server.url());
  EXPECT_FALSE(checker->IsInternetAvailable());
  EXPECT_TRUE(StepUntil([&] { return checker->IsInternetAvailable(); }));
  EXPECT_EQ(InternetConnectionChecker::GetInstance(), checker);
}

TEST_F(WatchdogTest, AHangingFetchIsAbortedAndReplacedTenSecondsAfterTheLastCheck) {
  LoopbackHttpServer server(Mode::Answer);
  auto* checker = Make(server.url());
  ASSERT_TRUE(StepUntil([&] { return checker->IsInternetAvailable(); }));
  server.SetMode(Mode::Hang);
  const double lastCheck = Time::timeAsDouble();  // within a frame of the completed check

  // The interval passes and the second fetch hangs.
  ASSERT_TRUE(StepUntil([&] { return server.requests() == 2; }, 0.25f));
  StepGame(static_cast<float>(lastCheck + 9.5 - Time::timeAsDouble()));
  EXPECT_TRUE(checker->IsInternetAvailable());
  EXPECT_EQ(server.abandoned(), 0);
  EXPECT_EQ(checker->fetchesStarted(), 2);

  StepGame(0.75f);  // past 10 s without a completed check
  EXPECT_FALSE(checker->IsInternetAvailable());
  EXPECT_EQ(checker->fetchesStarted(), 3);
  EXPECT_TRUE(LoopbackHttpServer::WaitFor([&] { return server.abandoned() == 1; }));
  EXPECT_TRUE(LoopbackHttpServer::WaitFor([&] { return server.requests() == 3; }));
}

TEST_F(WatchdogTest, TimeScaleZeroFreezesTheTimersButAFetchUnderWayStillCompletes) {
  LoopbackHttpServer server(Mode::Hold);
  auto* checker = Make(server.url());
  ASSERT_TRUE(StepUntil([&] { return server.requests() == 1; }));
  Time::SetTimeScale(0);
  server.Release();
  EXPECT_TRUE(StepUntil([&] { return checker->IsInternetAvailable(); }));
  // A minute of real frames: no new fetch, and the watchdog does not fire.
  for (int i = 0; i < 240; ++i) world.Step(0.25f);
  EXPECT_EQ(checker->fetchesStarted(), 1);
  EXPECT_TRUE(checker->IsInternetAvailable());
  Time::SetTimeScale(1);
  EXPECT_TRUE(StepUntil([&] { return checker->fetchesStarted() == 2; }, 0.25f));
}

// A client whose requests succeed at once, for the tests about the loop itself.
class AnsweringClient final : public HttpClient {
 public:
  std::unique_ptr<HttpRequest> Get(const std::string&, float) override {
    return OfflineHttpClient("").Get("", 0);
  }
};

TEST_F(WatchdogTest, AStoppedLoopIsRestartedByTheWatchdogOnlyOnceAllowedAgain) {
  Network::SetHttp(std::make_unique<AnsweringClient>());
  auto* checker = Make("unused");
  world.StepFrames(3, 0.1f);
  ASSERT_TRUE(checker->IsInternetAvailable());
  ASSERT_EQ(checker->fetchesStarted(), 1);

  checker->SetRunInternetCheckLoop(false);
  StepGame(11);  // the loop ended after its interval; the watchdog's restart ends at once
  EXPECT_EQ(checker->fetchesStarted(), 1);
  EXPECT_FALSE(checker->IsInternetAvailable());

  checker->SetRunInternetCheckLoop(true);
  StepGame(10.5f);
  EXPECT_EQ(checker->fetchesStarted(), 2);
  EXPECT_TRUE(checker->IsInternetAvailable());
}

TEST_F(WatchdogTest, ASecondCheckerInALaterSceneDestroysItsOwnObject) {
  Network::SetHttp(std::make_unique<AnsweringClient>());
  world.sceneManager().RegisterScene(0, "first", [](Scene&) {});
  world.sceneManager().RegisterScene(1, "second", [](Scene&) {});
  world.sceneManager().LoadSceneNow(0);
  Ref<InternetConnectionChecker> first = Make("unused");
  world.Step(0.1f);
  world.sceneManager().LoadSceneNow(1);
  Ref<GameObject> second = Make("unused")->gameObject();
  world.StepFrames(2, 0.1f);
  EXPECT_FALSE(second);
  ASSERT_TRUE(first);
  EXPECT_EQ(InternetConnectionChecker::GetInstance(), first.get());
  StepGame(6);
  EXPECT_EQ(first->fetchesStarted(), 2);
}

}  // namespace
