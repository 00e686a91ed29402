#include "data/SongData.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "song/ChartPlayability.h"
#include "song/SongParser.h"

namespace emberglen {

std::shared_ptr<const Song> SongData::GetSong() {
  if (song_) return song_;
  if (!chartFile.empty()) return song_ = SongParser::ParseChartFile(chartFile);
  const std::string path = "JSON/" + songJsonName;
  // A missing resource is logged by Resources, a malformed chart by the parser.
  if (const auto text = engine::Resources::LoadText(path)) song_ = SongParser::ParseSong(*text, path);
  return song_;
}

bool SongData::IsPlayable() {
  if (playable_) return *playable_;
  const auto song = GetSong();
  const std::optional<std::string> problem =
      song ? ChartPlayability::Problem(*song) : std::optional<std::string>("the chart is missing or cannot be read");
  playable_ = !problem;
  if (problem) {
    unplayableReason_ = *problem;
    engine::Log::Warning("song " + std::to_string(id) + " (" + engine::Log::Quote(songJsonName) +
                         ") cannot be played: " + *problem);
  }
  return *playable_;
}

}  // namespace emberglen
