/*
 * Writes a painted set to an assets folder and compares such a folder with a set. Both directions
 * share the helpers that build file names and border JSON, so what `Write` produces is what
 * `Differences` looks for. `Write` throws at the first file it can't write, leaving earlier ones
 * in place. `Differences` changes nothing and gathers its findings as lines, with an empty list
 * meaning a match.
 */
#include "tools/art/ArtSet.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <stdexcept>

#include "engine/backend/png/PngCodec.h"

namespace emberglen::art {
namespace {

namespace fs = std::filesystem;

fs::path PictureFile(const fs::path& assets, const std::string& path) { return assets / (path + ".png"); }
fs::path BorderFile(const fs::path& assets, const std::string& path) { return assets / (path + ".border.json"); }

nlohmann::json BorderJson(const engine::SpriteBorder& border) {
  return {{"left", border.left}, {"bottom", border.bottom}, {"right", border.right}, {"top", border.top}};
}

void WriteText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// A file that can't be opened and one that isn't JSON both give nothing, so callers can't tell
// them apart.
std::optional<nlohmann::json> ReadJson(const fs::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded()) return std::nullopt;
  return json;
}

// What is wrong with the committed copy of `picture`, or nothing.
std::optional<std::string> PixelDifference(const Picture& picture, const fs::path& assets) {
  const fs::path file = PictureFile(assets, picture.path);
  if (!fs::is_regular_file(file)) return "missing";
  const auto committed = engine::LoadImageFile(file);
  if (!committed) return "not a readable PNG";
  const ArtCanvas& canvas = picture.canvas;
  // Must come before the pixel loop, which uses one index for both buffers and so needs them to be
  // the same size.
  if (committed->width != canvas.width() || committed->height != canvas.height()) {
    return "is " + std::to_string(committed->width) + " x " + std::to_string(committed->height) + ", the tool makes " +
           std::to_string(canvas.width()) + " x " + std::to_string(canvas.height());
  }
  // One level of slack: another maths library may round a few edge pixels the other way.
  size_t differing = 0;
  for (size_t i = 0; i < committed->rgba.size(); i += 4) {
    for (size_t c = 0; c < 4; ++c) {
      // Compares as integers, so 200 against 201 passes and 200 against 202 counts.
      if (std::abs(committed->rgba[i + c] - canvas.rgba()[i + c]) > 1) {
        ++differing;
        // Leaves the channel loop, so a pixel counts once however many of its channels differ.
        break;
      }
    }
  }
  if (differing) return "pixels differ from what the tool paints (" + std::to_string(differing) + ")";
  return std::nullopt;
}

std::optional<std::string> BorderDifference(const Picture& picture, const fs::path& assets) {
  const fs::path file = BorderFile(assets, picture.path);
  const bool present = fs::is_regular_file(file);
  // A picture without a border must have no border file either, as a leftover one is reported too.
  if (!picture.border.any()) {
    if (present) return "has a border file the tool does not make";
    return std::nullopt;
  }
  if (!present) return "has no border file";
  // An unreadable border file gives an empty optional, which never equals the expected JSON, so it
  // is reported here as well.
  if (ReadJson(file) != BorderJson(picture.border))
    return "border differs from the tool's " + BorderJson(picture.border).dump();
  return std::nullopt;
}

}  // namespace

// Overwrites the set's own files but doesn't clear out pictures that have left the set;
// `Differences` reports those.
void Write(const ArtSet& set, const fs::path& assets) {
  for (const Picture& picture : set.pictures) {
    const fs::path file = PictureFile(assets, picture.path);
    fs::create_directories(file.parent_path());
    const engine::ImageData image{picture.canvas.width(), picture.canvas.height(), picture.canvas.rgba()};
    if (!engine::SavePng(image, file)) throw std::runtime_error("cannot write " + file.string());
    const fs::path border = BorderFile(assets, picture.path);
    if (picture.border.any()) {
      WriteText(border, BorderJson(picture.border).dump() + "\n");
    } else {
      // Drops the file left from a time when the picture had a border; removing one that doesn't
      // exist is no error.
      fs::remove(border);
    }
  }
  for (const Document& document : set.documents) WriteText(assets / document.path, document.content.dump(2) + "\n");
}

std::vector<std::string> Differences(const ArtSet& set, const fs::path& assets) {
  std::vector<std::string> lines;
  std::set<fs::path> made;
  for (const Picture& picture : set.pictures) {
    made.insert(PictureFile(assets, picture.path));
    // Added even for a picture without a border, so a leftover border file is reported by
    // `BorderDifference` alone and not again by the folder scan below.
    made.insert(BorderFile(assets, picture.path));
    if (auto why = PixelDifference(picture, assets)) lines.push_back(picture.path + ": " + *why);
    // Independent of the pixel check, so one picture can give two lines.
    if (auto why = BorderDifference(picture, assets)) lines.push_back(picture.path + ": " + *why);
  }
  for (const Document& document : set.documents) {
    const auto committed = ReadJson(assets / document.path);
    if (!committed)
      lines.push_back(document.path + ": missing or not JSON");
    else if (*committed != document.content)
      lines.push_back(document.path + ": differs from what the tool writes");
  }
  std::error_code ec;
  // The error code makes a missing `Art` folder end the scan without throwing. Paths start from
  // the same `assets` prefix as those in `made`, which is what lets the lookup match them.
  for (fs::recursive_directory_iterator it(assets / "Art", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Only these two endings are looked at, so any other file the set doesn't know, such as a
    // plain JSON document, goes unreported.
    const bool picturePart = name.ends_with(".png") || name.ends_with(".border.json");
    if (it->is_regular_file() && picturePart && !made.contains(it->path())) {
      lines.push_back(fs::relative(it->path(), assets).string() + ": not made by the tool");
    }
  }
  return lines;
}

}  // namespace emberglen::art
