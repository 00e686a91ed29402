#pragma once

namespace emberglen::bench {

// Stores the record of a player who installed the game a week ago, for the next load of the
// player's progress to find: a first launch's first run offers only the Star start tile. Call it
// once the engine has opened its preferences and before anything reaches the player's data.
void StoreReturningPlayerRecord();

}  // namespace emberglen::bench
