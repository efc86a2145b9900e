#pragma once
// Whether the device has a route to a network at all, as the phone platforms report it.
namespace engine {

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,  // mobile data
  ReachableViaLocalAreaNetwork,    // Wi-Fi or a cable
};

class ReachabilitySource {
 public:
  virtual ~ReachabilitySource() = default;
  virtual NetworkReachability Current() = 0;
};

// A desktop has no mobile data: a default route (IPv4 or IPv6) counts as a local network.
class RouteTableReachability final : public ReachabilitySource {
 public:
  NetworkReachability Current() override;
};

class FixedReachability final : public ReachabilitySource {
 public:
  explicit FixedReachability(NetworkReachability reachability) : value(reachability) {}
  NetworkReachability Current() override { return value; }
  NetworkReachability value;
};

const char* ToString(NetworkReachability reachability);

}  // namespace engine
