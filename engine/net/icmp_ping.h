#pragma once
// An ICMP echo ("ping") to an IPv4 or IPv6 address or a host name. The name is resolved and the
// echo sent and awaited on a worker, so the main thread only polls `isDone`. It uses the
// unprivileged datagram ICMP socket: no raw sockets, no elevated rights. Where the system
// does not allow those (Linux: net.ipv4.ping_group_range), the ping never completes and
// `notPermitted` says why.
#include <memory>
#include <string>

namespace engine {

class PingRequest {
 public:
  virtual ~PingRequest() = default;
  // True once an echo reply has come back; never for a ping that got no answer.
  virtual bool isDone() const = 0;
  // True when the system refused the unprivileged ICMP socket.
  virtual bool notPermitted() const { return false; }
};

class Pinger {
 public:
  virtual ~Pinger() = default;
  // Starts one echo; dropping the request stops the wait for its reply.
  virtual std::unique_ptr<PingRequest> Start(const std::string& target) = 0;
};

class IcmpPinger final : public Pinger {
 public:
  // A worker gives up waiting for a reply after this long.
  static constexpr int kReplyWaitMs = 10000;
  std::unique_ptr<PingRequest> Start(const std::string& target) override;
};

// For runs that must not reach the network: no ping ever completes.
class OfflinePinger final : public Pinger {
 public:
  std::unique_ptr<PingRequest> Start(const std::string& target) override;
};

}  // namespace engine
