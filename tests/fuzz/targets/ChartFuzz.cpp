// The chart parser and the column placement of what it reads, as a run lays its board.
#include "song/ChartPlayability.h"
#include "song/SongParser.h"
#include "tests/fuzz/FuzzTargets.h"

EMBERGLEN_FUZZ_TARGET(chart) {
  using namespace emberglen;
  std::string error;
  const auto song = SongParser::ParseSong(fuzz::Text(data, size), "fuzz", &error);
  if (!song) return;
  ChartPlayability::Problem(*song);
  for (const int columns : {4, 3, 2}) SongParser::GetTilePosList(song->chordList, columns);
}
