/*
 * Holds one set of three services for the whole process, offline until others are installed, and
 * hands out references to them. Installing a service destroys the one it replaces, so a reference
 * taken earlier must not be used after a Set call. A null argument puts the offline service back,
 * which is how SetOffline resets all three.
 */
#include "engine/net/network.h"

namespace engine {
namespace {

struct Services {
  std::unique_ptr<ReachabilitySource> reachability =
      std::make_unique<FixedReachability>(NetworkReachability::NotReachable);
  std::unique_ptr<Pinger> pinger = std::make_unique<OfflinePinger>();
  std::unique_ptr<HttpClient> http = std::make_unique<OfflineHttpClient>();
};

// Built on the first call, so it is ready even when another static's initializer asks for a
// service.
Services& Installed() {
  static Services services;
  return services;
}

}  // namespace

ReachabilitySource& Network::Reachability() {
  return *Installed().reachability;
}
Pinger& Network::Ping() {
  return *Installed().pinger;
}
HttpClient& Network::Http() {
  return *Installed().http;
}

void Network::SetReachability(std::unique_ptr<ReachabilitySource> source) {
  Installed().reachability =
      source ? std::move(source)
             : std::make_unique<FixedReachability>(NetworkReachability::NotReachable);
}
void Network::SetPinger(std::unique_ptr<Pinger> pinger) {
  Installed().pinger = pinger ? std::move(pinger) : std::make_unique<OfflinePinger>();
}
void Network::SetHttp(std::unique_ptr<HttpClient> client) {
  Installed().http = client ? std::move(client) : std::make_unique<OfflineHttpClient>();
}
void Network::SetOffline() {
  SetReachability(nullptr);
  SetPinger(nullptr);
  SetHttp(nullptr);
}

}  // namespace engine
