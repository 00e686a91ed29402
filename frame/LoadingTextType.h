#pragma once

namespace emberglen {

// The hint a loading panel shows.
enum class LoadingTextType {
  Use_HeadPhone = 0,
  Try_Other = 1,
  PVP_Can_Play_Other_Songs = 2,
  PVP_High_Rank_More_Reward = 3
};

}  // namespace emberglen
