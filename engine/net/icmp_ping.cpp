/*
 * Each ping runs on its own detached thread, which resolves the target, sends one echo and waits
 * until the reply comes, the request is dropped or time runs out. The request and its thread share
 * ownership of one block of atomic flags, so either may outlive the other. The thread reports
 * through `done` and `notPermitted`, and the request's destructor answers through `cancelled`. A
 * failed lookup, a failed send or a timeout sets no flag, so to the caller it looks like a ping
 * still waiting.
 */
#include "engine/net/icmp_ping.h"

#include <netdb.h>
#include <netinet/icmp6.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace engine {
namespace {

// Shared by the request (main thread) and its worker. The worker touches nothing else, so a
// worker still blocked in a name lookup when the game ends harms nothing.
struct PingState {
  std::atomic<bool> done{false};
  std::atomic<bool> notPermitted{false};
  std::atomic<bool> cancelled{false};
};

class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  ~Socket() {
    if (fd_ >= 0) close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

constexpr uint16_t kSequence = 1;

void Echo(const std::string& target, PingState& state) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(target.c_str(), nullptr, &hints, &found) != 0 || !found) return;
  // The first address of the name is the one pinged.
  sockaddr_storage address{};
  socklen_t addressLength = static_cast<socklen_t>(found->ai_addrlen);
  std::memcpy(&address, found->ai_addr, found->ai_addrlen);
  const bool v6 = found->ai_family == AF_INET6;
  freeaddrinfo(found);
  // The lookup blocks and can't be interrupted, so a request dropped meanwhile is noticed here,
  // before a socket is opened or an echo sent.
  if (state.cancelled) return;

  Socket socket(::socket(v6 ? AF_INET6 : AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC,
                         v6 ? int{IPPROTO_ICMPV6} : int{IPPROTO_ICMP}));
  if (socket.fd() < 0) {
    if (errno == EACCES || errno == EPERM || errno == EPROTONOSUPPORT) state.notPermitted = true;
    return;
  }
  // The kernel fills in the identifier (the socket's port) and the checksum.
  unsigned char packet[16] = {};
  packet[0] = static_cast<unsigned char>(v6 ? int{ICMP6_ECHO_REQUEST} : int{ICMP_ECHO});
  // The sequence goes out high byte first: 1 becomes 0x00, 0x01, and the reply is put together the
  // same way, 0 << 8 | 1.
  packet[6] = kSequence >> 8;
  packet[7] = kSequence & 0xff;
  std::memcpy(packet + 8, "hubline!", 8);
  if (sendto(socket.fd(), packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&address),
             addressLength) < 0) {
    return;
  }
  const auto giveUp =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(IcmpPinger::kReplyWaitMs);
  while (!state.cancelled && std::chrono::steady_clock::now() < giveUp) {
    pollfd p{socket.fd(), POLLIN, 0};
    // Waiting in slices of 100 ms lets a cancel be noticed within about that time rather than at
    // the deadline. An empty slice just goes round again.
    if (poll(&p, 1, 100) <= 0) continue;
    unsigned char reply[1500];
    ssize_t got = recv(socket.fd(), reply, sizeof reply, 0);
    // The type is at byte 0 and the sequence at bytes 6 and 7, so a message shorter than the
    // 8-byte header, or a failed recv (-1), is passed over.
    if (got < 8) continue;
    const bool isReply = reply[0] == (v6 ? int{ICMP6_ECHO_REPLY} : int{ICMP_ECHOREPLY});
    const uint16_t sequence = static_cast<uint16_t>(reply[6] << 8 | reply[7]);
    if (isReply && sequence == kSequence) {
      state.done.store(true, std::memory_order_release);
      return;
    }
  }
}

class IcmpRequest final : public PingRequest {
 public:
  explicit IcmpRequest(const std::string& target) : state_(std::make_shared<PingState>()) {
    // The thread takes its own reference to the state and its own copy of the target, because
    // nothing joins it and the request may be gone first.
    std::thread([state = state_, target] { Echo(target, *state); }).detach();
  }
  ~IcmpRequest() override { state_->cancelled = true; }
  bool isDone() const override { return state_->done.load(std::memory_order_acquire); }
  bool notPermitted() const override { return state_->notPermitted.load(); }

 private:
  std::shared_ptr<PingState> state_;
};

class SilentRequest final : public PingRequest {
 public:
  bool isDone() const override { return false; }
};

}  // namespace

std::unique_ptr<PingRequest> IcmpPinger::Start(const std::string& target) {
  return std::make_unique<IcmpRequest>(target);
}

std::unique_ptr<PingRequest> OfflinePinger::Start(const std::string&) {
  return std::make_unique<SilentRequest>();
}

}  // namespace engine
