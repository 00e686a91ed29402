#pragma once

#include <string>

namespace emberglen::adsdk {

// What a rewarded video grants, as the network's console sets it up; the game decides its own
// reward per placement and reads only that one was earned.
struct Reward {
  std::string Type = "reward";
  double Amount = 1.0;
};

}  // namespace emberglen::adsdk
