#pragma once
// HTTP GET on a worker thread, so the frame never waits on the network. A request is polled
// from the main thread; dropping it (or Abort) stops the transfer and releases it at once.
//
//   auto request = engine::Network::Http().Get("https://example.com/", 10);
//   ... every frame: if (request->isDone()) ok = request->error().empty();
#include <atomic>
#include <memory>
#include <string>

namespace engine {

// What the main thread and the worker share about one request.
struct HttpRequestState {
  std::atomic<bool> done{false};
  std::atomic<bool> aborted{false};
  // Written by the worker before `done` turns true; read only after that.
  std::string error;
  long responseCode = 0;
};

class HttpRequest {
 public:
  virtual ~HttpRequest() = default;
  bool isDone() const { return state_->done.load(std::memory_order_acquire); }
  // Empty when the page came back with a success status; valid once done.
  const std::string& error() const;
  long responseCode() const { return isDone() ? state_->responseCode : 0; }
  // Stops the transfer; the request then reads as done with the error "Request aborted".
  virtual void Abort() = 0;

 protected:
  explicit HttpRequest(std::shared_ptr<HttpRequestState> state) : state_(std::move(state)) {}
  std::shared_ptr<HttpRequestState> state_;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Starts a GET of `url`; the transfer gives up after `timeoutSeconds`.
  virtual std::unique_ptr<HttpRequest> Get(const std::string& url, float timeoutSeconds) = 0;
};

// libcurl on one worker thread for every request. Certificates and host names are always
// checked; only http and https are spoken, redirects included.
class CurlHttpClient final : public HttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;  // aborts what is still running and joins the worker
  std::unique_ptr<HttpRequest> Get(const std::string& url, float timeoutSeconds) override;

  struct Worker;

 private:
  std::shared_ptr<Worker> worker_;
};

// For runs that must not reach the network: every request fails at once with `reason`.
class OfflineHttpClient final : public HttpClient {
 public:
  explicit OfflineHttpClient(std::string reason = "No network in this run")
      : reason_(std::move(reason)) {}
  std::unique_ptr<HttpRequest> Get(const std::string& url, float timeoutSeconds) override;

 private:
  std::string reason_;
};

inline constexpr const char* kHttpAbortedError = "Request aborted";

}  // namespace engine
