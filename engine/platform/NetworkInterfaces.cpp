/*
 * Copies the system's interface list into plain values, then looks for one that is up and not
 * loopback.
 */
#include "engine/platform/NetworkInterfaces.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>

namespace engine {

std::vector<NetworkInterface> ListNetworkInterfaces() {
  std::vector<NetworkInterface> interfaces;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return interfaces;
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    interfaces.push_back({entry->ifa_name ? entry->ifa_name : "", entry->ifa_flags});
  }
  // The names were copied into strings above, so nothing returned points into the freed list.
  freeifaddrs(list);
  return interfaces;
}

bool HasActiveNetworkInterface(const std::vector<NetworkInterface>& interfaces) {
  return std::any_of(interfaces.begin(), interfaces.end(), [](const NetworkInterface& i) {
    // Both tests must hold for the same entry: loopback up beside a downed network card counts as
    // inactive.
    return (i.flags & IFF_UP) != 0 && (i.flags & IFF_LOOPBACK) == 0;
  });
}

bool HasActiveNetworkInterface() { return HasActiveNetworkInterface(ListNetworkInterfaces()); }

}  // namespace engine
