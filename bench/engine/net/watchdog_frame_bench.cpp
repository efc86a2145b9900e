// What the frame pays for the network: starting, polling and dropping a fetch that never
// answers, and a whole frame with the watchdog waiting on one. The server is the tests' own,
// on 127.0.0.1.
#include <benchmark/benchmark.h>

#include "core/connectivity/internet_connection_checker.h"
#include "engine/net/network.h"
#include "tests/fixtures/loopback_http_server.h"

using testing_support::LoopbackHttpServer;

namespace {

void BM_StartPollAndDropAHangingFetch(benchmark::State& state) {
  LoopbackHttpServer server(LoopbackHttpServer::Mode::Hang);
  engine::CurlHttpClient client;
  for (auto _ : state) {
    auto request = client.Get(server.url(), 60);
    benchmark::DoNotOptimize(request->isDone());
  }  // each request is dropped (aborted) at the end of its round
}
BENCHMARK(BM_StartPollAndDropAHangingFetch);

void BM_PollAHangingFetch(benchmark::State& state) {
  LoopbackHttpServer server(LoopbackHttpServer::Mode::Hang);
  engine::CurlHttpClient client;
  auto request = client.Get(server.url(), 60);
  LoopbackHttpServer::WaitFor([&] { return server.requests() == 1; });
  for (auto _ : state) benchmark::DoNotOptimize(request->isDone());
}
BENCHMARK(BM_PollAHangingFetch);

// A frame of a world holding only the watchdog, its fetch hanging on the server.
void BM_FrameWithTheWatchdogOnAHangingFetch(benchmark::State& state) {
  LoopbackHttpServer server(LoopbackHttpServer::Mode::Hang);
  engine::Network::SetHttp(std::make_unique<engine::CurlHttpClient>());
  {
    engine::World world;
    auto* checker =
        engine::GameObject::Create("Watchdog")->AddComponent<InternetConnectionChecker>();
    checker->address = server.url();
    world.Step(0.001f);
    LoopbackHttpServer::WaitFor([&] { return server.requests() == 1; });
    // Real time per frame, game time advanced too little for the watchdog to fire.
    for (auto _ : state) world.Step(1e-7f);
    state.counters["fetches"] = checker->fetchesStarted();
  }
  engine::Network::SetOffline();
}
BENCHMARK(BM_FrameWithTheWatchdogOnAHangingFetch);

}  // namespace
