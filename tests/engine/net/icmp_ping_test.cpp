// The real ICMP echo, only ever to the loopback address.
#include "engine/net/icmp_ping.h"

#include <gtest/gtest.h>

#include "tests/fixtures/loopback_http_server.h"

namespace {

TEST(IcmpPinger, LoopbackAnswersOrTheSystemSaysUnprivilegedEchoIsNotAllowed) {
  engine::IcmpPinger pinger;
  auto ping = pinger.Start("127.0.0.1");
  ASSERT_TRUE(testing_support::LoopbackHttpServer::WaitFor(
      [&] { return ping->isDone() || ping->notPermitted(); }));
  // Never both: a refused socket sends nothing.
  EXPECT_NE(ping->isDone(), ping->notPermitted());
  if (ping->notPermitted()) GTEST_SKIP() << "unprivileged ICMP is not allowed on this system";
}

TEST(OfflinePinger, NeverCompletes) {
  engine::OfflinePinger pinger;
  auto ping = pinger.Start("127.0.0.1");
  EXPECT_FALSE(ping->isDone());
  EXPECT_FALSE(ping->notPermitted());
}

}  // namespace
