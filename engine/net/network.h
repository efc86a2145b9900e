#pragma once
// The network services in use. Until the app installs the real ones everything is offline
// (no route, no ping answers, every request fails), so tests and headless runs never reach
// the internet by accident.
#include <memory>

#include "engine/net/http_fetch.h"
#include "engine/net/icmp_ping.h"
#include "engine/net/reachability.h"

namespace engine {

class Network {
 public:
  static ReachabilitySource& Reachability();
  static Pinger& Ping();
  static HttpClient& Http();
  static void SetReachability(std::unique_ptr<ReachabilitySource> source);
  static void SetPinger(std::unique_ptr<Pinger> pinger);
  static void SetHttp(std::unique_ptr<HttpClient> client);
  // Back to the offline stand-ins (the HTTP worker, if any, is stopped).
  static void SetOffline();
};

}  // namespace engine
