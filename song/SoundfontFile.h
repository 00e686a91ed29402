#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace emberglen {

// Where the General MIDI SoundFont is and what identifies its contents.
class SoundfontFile {
 public:
  static constexpr std::string_view kDefaultPath = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
  static constexpr std::string_view kPackage = "fluid-soundfont-gm";

  // $EMBERGLEN_SOUNDFONT when set, else the Debian package's file.
  static std::filesystem::path Path();
  // Path, size and modification time; empty when there is no such file. Any change to the font
  // changes at least one of them, which is what the sample caches are keyed on.
  static std::string Fingerprint(const std::filesystem::path& soundfont);
  // One warning per SoundFont path and process, naming the package that provides it, however many
  // sample sets find it missing.
  static void WarnUnusable(const std::filesystem::path& soundfont, std::string_view reason);
};

}  // namespace emberglen
