/*
 * Runs HTTP GETs on one worker thread that drives a libcurl multi handle. Get queues a Pending
 * under the mutex and wakes the worker; Run takes the queue, Add turns each entry into a transfer,
 * and Collect or DropAborted ends it. Finish publishes the outcome through the shared
 * HttpRequestState, which the caller polls. Apart from set-up, wake-up and the final cleanup, the
 * curl handles belong to the worker, so an abort from outside only sets a flag.
 */
#include "engine/net/http_fetch.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/net/curl_library.h"

namespace engine {

const std::string& HttpRequest::error() const {
  static const std::string kNotDone = "Request not done";
  return isDone() ? state_->error : kNotDone;
}

namespace {

// The body is not kept: the callers only ask whether the page came.
size_t DiscardBody(char*, size_t size, size_t count, void*) {
  // Curl takes any count other than the full one as a write error and fails the transfer.
  return size * count;
}

// The store to done comes last, with release order, and pairs with the acquire load in isDone: a
// thread that sees done also sees the error and the code.
void Finish(HttpRequestState& state, std::string error, long code) {
  state.error = std::move(error);
  state.responseCode = code;
  state.done.store(true, std::memory_order_release);
}

}  // namespace

struct CurlHttpClient::Worker {
  struct Pending {
    std::shared_ptr<HttpRequestState> state;
    std::string url;
    long timeoutMs;
  };
  // Curl writes into errorBuffer during the transfer, so this lives on the heap and keeps its
  // address when its owner moves into the map.
  struct Running {
    std::shared_ptr<HttpRequestState> state;
    char errorBuffer[CURL_ERROR_SIZE] = {};
  };

  const CurlLibrary* curl = nullptr;
  CURLM* multi = nullptr;
  std::once_flag started;  // the library is loaded and the thread started by the first Get
  std::mutex mutex;
  std::deque<Pending> incoming;                       // guarded by mutex
  bool stopping = false;                              // guarded by mutex
  std::map<CURL*, std::unique_ptr<Running>> running;  // worker thread only
  std::thread thread;

  // A wake-up sent while the worker is not in multi_poll makes its next poll return at once, so a
  // request queued just after the swap in Run does not wait out the 1000 ms.
  void Wake() {
    if (multi) curl->multi_wakeup(multi);
  }

  void Add(Pending p) {
    CURL* easy = curl->easy_init();
    if (!easy) {
      Finish(*p.state, "Cannot create the request", 0);
      return;
    }
    auto run = std::make_unique<Running>();
    run->state = p.state;
    curl->easy_setopt(easy, CURLOPT_URL, p.url.c_str());
    curl->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, p.timeoutMs);
    curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, p.timeoutMs);
    // Never switched off: a page that cannot prove who it is counts as not reached.
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl->easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, DiscardBody);
    curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, run->errorBuffer);
    if (curl->multi_add_handle(multi, easy) != CURLM_OK) {
      curl->easy_cleanup(easy);
      Finish(*p.state, "Cannot start the request", 0);
      return;
    }
    running.emplace(easy, std::move(run));
  }

  // The order matters: the handle leaves the multi, then is freed, and only then goes the Running
  // whose errorBuffer it points to.
  void Release(CURL* easy) {
    curl->multi_remove_handle(multi, easy);
    curl->easy_cleanup(easy);
    running.erase(easy);
  }

  void Collect() {
    int left = 0;
    while (CURLMsg* msg = curl->multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      auto it = running.find(easy);
      if (it == running.end()) continue;
      Running& run = *it->second;
      long code = 0;
      curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
      std::string error;
      // A failed transfer gives curl's text; a completed one fails only on its status. A 404 gives
      // "HTTP/1.1 404" with code 404, while a 204 leaves the error empty.
      if (msg->data.result != CURLE_OK) {
        error = run.errorBuffer[0] ? run.errorBuffer : curl->easy_strerror(msg->data.result);
      } else if (code >= 400) {
        error = "HTTP/1.1 " + std::to_string(code);
      }
      Finish(*run.state, std::move(error), code);
      Release(easy);
    }
  }

  void DropAborted() {
    for (auto it = running.begin(); it != running.end();) {
      CURL* easy = it->first;
      bool aborted = it->second->state->aborted.load();
      // Step on before Release erases this entry, which would invalidate the iterator.
      ++it;
      if (aborted) {
        Finish(*running[easy]->state, kHttpAbortedError, 0);
        Release(easy);
      }
    }
  }

  void Run() {
    for (;;) {
      std::deque<Pending> fresh;
      bool stop;
      {
        std::lock_guard lock(mutex);
        fresh.swap(incoming);
        stop = stopping;
      }
      for (auto& p : fresh) {
        if (stop || p.state->aborted) {
          Finish(*p.state, kHttpAbortedError, 0);
        } else {
          Add(std::move(p));
        }
      }
      // Everything queued was finished as aborted above; now the running transfers are too, so a
      // request that outlives the client still reads as done.
      if (stop) {
        while (!running.empty()) {
          Finish(*running.begin()->second->state, kHttpAbortedError, 0);
          Release(running.begin()->first);
        }
        return;
      }
      DropAborted();
      int active = 0;
      curl->multi_perform(multi, &active);
      Collect();
      // Woken at once by a new request, an abort or the stop.
      curl->multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
  }
};

namespace {

class CurlRequest final : public HttpRequest {
 public:
  CurlRequest(std::shared_ptr<HttpRequestState> state, std::weak_ptr<CurlHttpClient::Worker> worker)
      : HttpRequest(std::move(state)), worker_(std::move(worker)) {}
  ~CurlRequest() override { Abort(); }
  void Abort() override {
    // Only the first abort wakes the worker. The request turns done later, when DropAborted or the
    // queue check in Run sees the flag.
    if (isDone() || state_->aborted.exchange(true)) return;
    if (auto worker = worker_.lock()) worker->Wake();
  }

 private:
  std::weak_ptr<CurlHttpClient::Worker> worker_;
};

class FinishedRequest final : public HttpRequest {
 public:
  explicit FinishedRequest(std::string error) : HttpRequest(std::make_shared<HttpRequestState>()) {
    Finish(*state_, std::move(error), 0);
  }
  void Abort() override {}
};

}  // namespace

CurlHttpClient::CurlHttpClient() : worker_(std::make_shared<Worker>()) {}

CurlHttpClient::~CurlHttpClient() {
  if (worker_->thread.joinable()) {
    {
      std::lock_guard lock(worker_->mutex);
      worker_->stopping = true;
    }
    worker_->Wake();
    worker_->thread.join();
  }
  if (worker_->multi) worker_->curl->multi_cleanup(worker_->multi);
  worker_->multi = nullptr;
}

std::unique_ptr<HttpRequest> CurlHttpClient::Get(const std::string& url, float timeoutSeconds) {
  // Runs once even when it fails: without curl or a multi handle no thread starts, and every later
  // Get returns a finished request.
  std::call_once(worker_->started, [w = worker_.get()] {
    w->curl = Curl();
    if (w->curl) w->multi = w->curl->multi_init();
    if (w->multi) w->thread = std::thread([w] { w->Run(); });
  });
  if (!worker_->thread.joinable()) return std::make_unique<FinishedRequest>("No HTTP client");
  auto state = std::make_shared<HttpRequestState>();
  // Curl reads a timeout of 0 as no limit, so zero and negative values become 0.001 s, or 1 ms.
  // NaN and infinity give 3600 s; 0.25 gives 250 ms.
  float seconds =
      std::isfinite(timeoutSeconds) ? std::clamp(timeoutSeconds, 0.001f, 3600.0f) : 3600;
  {
    std::lock_guard lock(worker_->mutex);
    worker_->incoming.push_back({state, url, static_cast<long>(std::lround(seconds * 1000))});
  }
  worker_->Wake();
  return std::make_unique<CurlRequest>(state, worker_);
}

std::unique_ptr<HttpRequest> OfflineHttpClient::Get(const std::string&, float) {
  return std::make_unique<FinishedRequest>(reason_);
}

}  // namespace engine
