#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning };

// Plain log lines: ordinary and warning. Written to stderr and, once a data folder is known, to a
// log file there. Listeners (the headless recorder, tests) see every line.
class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Opens (appends to) the log file. Lines logged before this still went to stderr.
  static void OpenFile(const std::filesystem::path& path);
  static void CloseFile();

  // Silences stderr (tests that provoke warnings on purpose); the file and listeners still get them.
  static void SetStderrEnabled(bool enabled);

  using Listener = std::function<void(LogLevel, std::string_view)>;
  // Returns an id for RemoveListener.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
};

}  // namespace engine
