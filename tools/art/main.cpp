// The art tool: paints every picture the game shows and writes them as PNGs (with nine-slice
// borders beside those that stretch) under the assets folder, where they are committed.
//   emberglen_art build [--out DIR]   writes them (DIR: the source tree's assets folder)
//   emberglen_art check [--in DIR]    lists where the committed pictures differ from a fresh build
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/art/ArtBuild.h"

namespace {

int Usage() {
  std::cerr << "usage: emberglen_art build [--out DIR]\n"
               "       emberglen_art check [--in DIR]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  const char* const folderOption = command == "build" ? "--out" : "--in";
  if (command != "build" && command != "check") return Usage();
  std::filesystem::path assets = EMBERGLEN_ASSETS_DIR;
  if (argc == 4 && std::string(argv[2]) == folderOption) {
    assets = argv[3];
  } else if (argc != 2) {
    return Usage();
  }
  try {
    const emberglen::art::ArtSet set = emberglen::art::PaintAll(emberglen::art::ArtSources::Shipped());
    if (command == "build") {
      emberglen::art::Write(set, assets);
      std::cout << "wrote " << set.pictures.size() << " pictures and " << set.documents.size() << " documents under "
                << assets.string() << "\n";
      return 0;
    }
    const auto differences = emberglen::art::Differences(set, assets);
    for (const std::string& line : differences) std::cout << line << "\n";
    return differences.empty() ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "emberglen_art: " << e.what() << "\n";
    return 1;
  }
}
