/*
 * Registers a log listener that copies warnings into a list and mutes stderr, then undoes both
 * when the object is destroyed.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine::test {

// Collects the warning lines logged while it lives, keeping them off stderr.
class WarningRecorder {
 public:
  WarningRecorder()
      : listener(Log::AddListener([this](LogLevel level, std::string_view message) {
          if (level == LogLevel::Warning) {
            lines.emplace_back(message);
          }
        })) {
    Log::SetStderrEnabled(false);
  }
  ~WarningRecorder() {
    Log::SetStderrEnabled(true);
    Log::RemoveListener(listener);
  }
  // The listener captures this, so a copy would not be listening and would remove the original's
  // listener.
  WarningRecorder(const WarningRecorder&) = delete;
  WarningRecorder& operator=(const WarningRecorder&) = delete;

  const std::vector<std::string>& Lines() const { return lines; }

 private:
  // Declared before listener, so the list exists before a message can arrive.
  std::vector<std::string> lines;
  int listener;
};

}  // namespace engine::test
