#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/GuardedJson.h"
#include "song/Chord.h"
#include "song/Song.h"
#include "song/TileGenerateType.h"

namespace emberglen {

// Turns chart JSON into a Song and chooses the column of every chord's tile.
class SongParser {
 public:
  // One tile still standing on the board while later chords are placed.
  struct TilePosData {
    TileGenerateType tileGenerateType = TileGenerateType::None;
    int row = 0;  // the chord's startRow
    int col = 0;  // chosen column
    int length = 0;
  };

  // A malformed chart gives nullptr and one message "Chart <source>: <problem>": into `error` when
  // given (the caller reports it), else as a warning log line. Never throws.
  static std::shared_ptr<const Song> ParseSong(std::string_view songJson, std::string_view source = "(text)",
                                               std::string* error = nullptr);
  // A chart file anywhere on disk (developer scenes, the command line), reported as ParseSong does;
  // a file that cannot be read is "Chart <file>: cannot be read".
  static std::shared_ptr<const Song> ParseChartFile(const std::filesystem::path& file, std::string* error = nullptr);

  // The lists GetTilePosList works in, kept by a caller that lays charts again and again, so that
  // once they have grown a new draw allocates nothing.
  struct TilePosWorkspace {
    std::vector<int> emptyPosList;
    std::vector<TilePosData> tilePosDataList;
    std::vector<int> candidates;
  };

  // One column per chord, same index; random (engine::Random) and new at every call.
  // Doubles need totalLine ≥ 3, wide tiles totalLine ≥ 2.
  static std::vector<int> GetTilePosList(const std::vector<Chord>& chords, int totalLine);
  // The same draw into `result` (resized to the chords), working in `workspace`.
  static void GetTilePosList(const std::vector<Chord>& chords, int totalLine, std::vector<int>& result,
                             TilePosWorkspace& workspace);

  // A chart is a few flat lists: far smaller and shallower than these.
  static constexpr engine::JsonLimits kJsonLimits{.maxBytes = size_t{8} << 20, .maxDepth = 16};

  // Far beyond any song, and small enough that a row always fits an int.
  static constexpr float kMaxChartRows = 1e8f;
  // Chart seconds as rows (four a second): nearest integer with exact halves to the even
  // neighbour, on the single-precision product, so rows come out the same whatever the
  // floating-point environment. None beyond kMaxChartRows.
  static std::optional<int> RoundRows(float chartSeconds);

 private:
  static std::shared_ptr<const Song> ParseDocument(const nlohmann::json& document);
  static void SetSongData(Song& song, const nlohmann::json& headerData);
  static void SetTrackData(Song& song, const nlohmann::json& trackData);
  static TileGenerateType GetTileType(std::string_view key, float duration);
  static bool IsNoteKey(std::string_view key);

  static int GetPutTilePos(TileGenerateType generateType, const std::vector<int>& emptyPosList, int totalLine,
                           const std::vector<Chord>& cordList, int curIndex, std::vector<int>& candidates);
  static void RemoveTileDataList(std::vector<TilePosData>& tilePosDataList, std::vector<int>& emptyPosList, int nowrow);
  static void AddTileDataList(std::vector<int>& emptyPosList, std::vector<TilePosData>& tilePosDataList,
                              const TilePosData& addTileData);
};

}  // namespace emberglen
