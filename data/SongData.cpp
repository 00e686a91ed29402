#include "data/SongData.h"

#include "engine/resources/Resources.h"
#include "song/SongParser.h"

namespace emberglen {

std::shared_ptr<const Song> SongData::GetSong() {
  if (song_) return song_;
  if (!chartFile.empty()) {
    song_ = SongParser::ParseChartFile(chartFile);
  } else {
    const std::string path = "JSON/" + songJsonName;
    // A missing resource is logged by Resources, a malformed chart by the parser.
    if (const auto text = engine::Resources::LoadText(path)) song_ = SongParser::ParseSong(*text, path);
  }
  chartFailed_ = !song_;
  return song_;
}

bool SongData::isPlayable() { return song_ || (!chartFailed_ && GetSong()); }

}  // namespace emberglen
