#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Text;
}

namespace emberglen {

// The version label: the table's "Version : {0}" line with AppVersion, read afresh whenever it is shown.
class TextApplicationVersion : public engine::Behaviour {
 public:
  engine::Text* text = nullptr;

 protected:
  void OnEnable() override;
};

}  // namespace emberglen
