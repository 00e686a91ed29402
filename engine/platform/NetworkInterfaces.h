#pragma once

#include <string>
#include <vector>

namespace engine {

// One entry of the machine's interface list (an interface shows once per address it holds).
struct NetworkInterface {
  std::string name;
  unsigned int flags = 0;  // IFF_* as getifaddrs reports them
};

// The machine's interfaces now; empty when the list cannot be read.
std::vector<NetworkInterface> ListNetworkInterfaces();

// Whether any interface other than loopback is up: a machine with none cannot reach anything.
bool HasActiveNetworkInterface(const std::vector<NetworkInterface>& interfaces);
bool HasActiveNetworkInterface();

}  // namespace engine
