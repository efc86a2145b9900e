// The libcurl client against a server of the test's own on 127.0.0.1: it never reaches the
// internet. The waits are real but short: the server answers within milliseconds.
#include "engine/net/http_fetch.h"

#include <gtest/gtest.h>

#include "tests/fixtures/loopback_http_server.h"

namespace {

using testing_support::LoopbackHttpServer;
using Mode = LoopbackHttpServer::Mode;

// Waits for the transfer to finish; the tests assert the result before they read the error or the
// response code.
bool Done(const engine::HttpRequest& r) {
  return LoopbackHttpServer::WaitFor([&] { return r.isDone(); });
}

TEST(CurlHttpClient, AnswersAndFailuresGiveTheirErrorTexts) {
  struct Case {
    Mode mode;
    bool ok;
    long code;
  };
  for (Case c : {Case{Mode::Answer, true, 200}, Case{Mode::Fail, false, 500}}) {
    LoopbackHttpServer server(c.mode);
    engine::CurlHttpClient client;
    auto request = client.Get(server.url(), 5);
    ASSERT_TRUE(Done(*request));
    // A 500 counts as an error with a text, yet its response code stays readable.
    EXPECT_EQ(request->error().empty(), c.ok) << request->error();
    EXPECT_EQ(request->responseCode(), c.code);
    // Exactly one request arrived, so the client does not retry after a failure.
    EXPECT_EQ(server.requests(), 1);
  }
}

TEST(CurlHttpClient, NothingListeningIsAnError) {
  int port;
  {
    // Started only to obtain a port; leaving the scope closes it, so nothing listens there when
    // the client connects.
    LoopbackHttpServer closed;
    // Scheme, loopback address and colon take 7 + 9 + 1 = 17 characters, so the port starts at
    // index 17; stoi stops at the first character that is not a digit.
    port = std::stoi(closed.url().substr(17));
  }
  engine::CurlHttpClient client;
  auto request = client.Get("http://127.0.0.1:" + std::to_string(port) + "/", 5);
  ASSERT_TRUE(Done(*request));
  EXPECT_FALSE(request->error().empty());
}

TEST(CurlHttpClient, HttpsToAServerThatCannotProveItselfFails) {
  LoopbackHttpServer server(Mode::Answer);
  engine::CurlHttpClient client;
  std::string url = server.url();
  // Dropping the 4 characters of "http" keeps host and port, so only the scheme changes.
  auto request = client.Get("https" + url.substr(4), 5);
  ASSERT_TRUE(Done(*request));
  EXPECT_FALSE(request->error().empty());
}

TEST(CurlHttpClient, AHangingRequestEndsAtItsTimeout) {
  LoopbackHttpServer server(Mode::Hang);
  engine::CurlHttpClient client;
  auto request = client.Get(server.url(), 0.2f);
  ASSERT_TRUE(Done(*request));
  EXPECT_FALSE(request->error().empty());
}

TEST(CurlHttpClient, AbortAndDropStopTheTransferAtOnce) {
  LoopbackHttpServer server(Mode::Hang);
  engine::CurlHttpClient client;
  auto aborted = client.Get(server.url(), 60);
  auto dropped = client.Get(server.url(), 60);
  // Both requests must have reached the server first; otherwise there might be no connection for
  // it to count as abandoned below.
  ASSERT_TRUE(LoopbackHttpServer::WaitFor([&] { return server.requests() == 2; }));
  EXPECT_FALSE(aborted->isDone());

  aborted->Abort();
  ASSERT_TRUE(Done(*aborted));
  EXPECT_EQ(aborted->error(), engine::kHttpAbortedError);
  // Letting go of the request must cancel it without a call to Abort.
  dropped.reset();
  // Both connections were closed by the client, long before the 60 s timeout.
  EXPECT_TRUE(LoopbackHttpServer::WaitFor([&] { return server.abandoned() == 2; }));
}

TEST(CurlHttpClient, ClosingTheClientEndsWhatIsStillRunning) {
  LoopbackHttpServer server(Mode::Hang);
  auto client = std::make_unique<engine::CurlHttpClient>();
  auto request = client->Get(server.url(), 60);
  ASSERT_TRUE(LoopbackHttpServer::WaitFor([&] { return server.requests() == 1; }));
  client.reset();
  // Checked without waiting: destroying the client must settle its running requests before it
  // returns.
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->error(), engine::kHttpAbortedError);
  request->Abort();  // a request that outlives its client is still safe to use
}

TEST(OfflineHttpClient, FailsAtOnce) {
  engine::OfflineHttpClient client("offline");
  auto request = client.Get("https://example.com/", 5);
  EXPECT_TRUE(request->isDone());
  // The error is the text handed to the constructor.
  EXPECT_EQ(request->error(), "offline");
}

}  // namespace
