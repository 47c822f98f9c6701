/*
 * Answers the reachability query from one atomic setting when it is fixed, and otherwise by
 * scanning the system's network interfaces on each call.
 */
#include "engine/net/Network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>

namespace engine {

namespace {
// Lies outside the enum's values 0 to 2, so it cannot be mistaken for a fixed answer.
constexpr int kNoSetting = -1;
std::atomic<int> gSetting{kNoSetting};
}  // namespace

NetworkReachability Network::internetReachability() {
  int setting = gSetting.load();
  if (setting != kNoSetting) return static_cast<NetworkReachability>(setting);
  return DetectReachability();
}

void Network::SetReachability(NetworkReachability value) { gSetting = static_cast<int>(value); }
void Network::ClearReachabilitySetting() { gSetting = kNoSetting; }
bool Network::hasReachabilitySetting() { return gSetting.load() != kNoSetting; }

NetworkReachability Network::DetectReachability() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool up = false;
  for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
    // Interfaces without an address are skipped first, since the family check below reads through
    // that pointer.
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING))
      continue;
    // Only IPv4 or IPv6 counts; the first match ends the loop.
    up = a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6;
  }
  ::freeifaddrs(list);
  // A desktop cannot tell a phone network from a local one; it reports the local kind.
  return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace engine
