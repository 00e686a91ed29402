#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Text;
}

namespace emberglen {

// The version label: "Version : <AppVersion>", read afresh whenever it is shown.
class TextApplicationVersion : public engine::Behaviour {
 public:
  static inline const char* const kFormat = "Version : {0}";

  engine::Text* text = nullptr;

 protected:
  void OnEnable() override;
};

}  // namespace emberglen
