/*
 * Decides whether the machine has a default route by reading the kernel's routing tables afresh on
 * each call, IPv6 only when IPv4 has none. A table that can't be opened yields no lines and so
 * counts as having no route. The answer speaks of a route alone, not of whether a host can be
 * reached through it.
 */
#include "engine/net/reachability.h"

#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

// /proc/net/route: "Iface Destination Gateway Flags ..." in hex; a default route has
// destination 00000000 and the "up" flag (1).
bool HasDefaultIpv4Route() {
  std::ifstream in("/proc/net/route");
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string iface, destination, gateway, flags;
    if (!(fields >> iface >> destination >> gateway >> flags)) continue;
    if (iface == "lo" || destination != "00000000") continue;
    // The flags are hex text: "0003" parses to 3, and 3 & 1 is 1, so that route is up.
    if (std::stoul(flags, nullptr, 16) & 1u) return true;
  }
  return false;
}

// /proc/net/ipv6_route: destination, prefix length, ..., flags, interface name last.
bool HasDefaultIpv6Route() {
  std::ifstream in("/proc/net/ipv6_route");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string destination, prefix, source, sourcePrefix, nextHop, metric, refs, use, flags, iface;
    if (!(fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refs >>
          use >> flags >> iface)) {
      continue;
    }
    // The prefix length must be 00 as well, since an all-zero destination with a longer prefix
    // covers just part of the address space.
    if (iface == "lo" || prefix != "00" || destination != std::string(32, '0')) continue;
    // Up (0x1) and not a rejecting route (0x200).
    unsigned long f = std::stoul(flags, nullptr, 16);
    // Flags of 0x3 pass, while 0x201 is up but rejecting and is skipped.
    if ((f & 1u) && !(f & 0x200u)) return true;
  }
  return false;
}

}  // namespace

NetworkReachability RouteTableReachability::Current() {
  return HasDefaultIpv4Route() || HasDefaultIpv6Route()
             ? NetworkReachability::ReachableViaLocalAreaNetwork
             : NetworkReachability::NotReachable;
}

const char* ToString(NetworkReachability reachability) {
  switch (reachability) {
    case NetworkReachability::NotReachable:
      return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork:
      return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork:
      return "ReachableViaLocalAreaNetwork";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "NotReachable";
}

}  // namespace engine
