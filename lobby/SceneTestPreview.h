#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Behaviour.h"

namespace emberglen {

class SongData;

// The developer scene: the lobby's 7-second preview of any chart file on disk, started the way a
// song card's preview button starts it, so a chart can be heard before it joins the catalogue. The
// shipped flow never enters it.
class SceneTestPreview : public engine::Behaviour {
 public:
  static inline const char* const kSceneName = "TestPreview";

  // The chart the next load of the scene previews.
  static inline std::filesystem::path chartFile;

  static void Register();
  static void Build();

 protected:
  void Start() override;

 private:
  std::shared_ptr<SongData> song_;
};

}  // namespace emberglen
