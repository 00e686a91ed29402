#pragma once

#include <cstddef>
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
  // The log file is moved aside to "<name>.1" (and older ones on to ".2", ".3") once it passes this.
  static constexpr std::uintmax_t kRotateBytes = 1 << 20;
  static constexpr int kKeptOldFiles = 3;
  // Outside text (a server's reply, a file's content) is cut to this many bytes when quoted.
  static constexpr size_t kQuotedBytes = 300;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Opens (appends to) the log file, only when the path is a regular file or none yet: anything else
  // (a pipe, a device, a folder) keeps the log on stderr, with one warning. Lines logged before this
  // still went to stderr.
  static void OpenFile(const std::filesystem::path& path);
  static void CloseFile();

  // Text that came from outside, made safe for one log line: control characters and bytes that are
  // not UTF-8 are shown escaped (\n, \x1b), and the rest is cut to `limit` bytes with a note of the
  // full length, so it can neither forge lines nor flood the log.
  static std::string Quote(std::string_view outside, size_t limit = kQuotedBytes);

  // Silences stderr (tests that provoke warnings on purpose); the file and listeners still get them.
  static void SetStderrEnabled(bool enabled);

  using Listener = std::function<void(LogLevel, std::string_view)>;
  // Returns an id for RemoveListener.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
};

}  // namespace engine
