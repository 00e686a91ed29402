/*
 * Sends each message, under one process-wide mutex, to stderr, a log file and the registered
 * listeners, as far as each is present and enabled. OpenFile starts the byte count from the file's
 * existing size, and Write adds to it until it reaches kRotateBytes, when the file moves to a
 * numbered name and a new one begins. The mutex is not recursive, so the helpers ending in Locked
 * expect the caller to hold it. Quote is separate from that state and escapes text before it goes
 * into a message.
 */
#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <system_error>
#include <vector>

namespace engine {
namespace fs = std::filesystem;
namespace {

struct LogState {
  std::mutex mutex;
  std::FILE* file = nullptr;
  fs::path path;
  std::uintmax_t written = 0;
  bool stderrEnabled = true;
  int nextListenerId = 1;
  std::vector<std::pair<int, Log::Listener>> listeners;
};

LogState& State() {
  static LogState state;
  return state;
}

void CloseLocked(LogState& s) {
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

// Regular files only, and without waiting: opening a pipe that nobody reads would block for ever.
std::FILE* OpenRegular(const fs::path& path, std::string* why) {
  struct stat before {};
  if (::stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) {
    *why = "it is not a regular file";
    return nullptr;
  }
  // With O_NONBLOCK, opening a pipe that has no reader fails at once instead of hanging. The flag
  // is cleared again once the descriptor is known to be a regular file.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    *why = std::error_code(errno, std::generic_category()).message();
    return nullptr;
  }
  // Checked again on the descriptor, since the path may have come to name something else after the
  // first stat.
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    *why = "it is not a regular file";
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, O_WRONLY | O_APPEND);
  std::FILE* file = ::fdopen(fd, "a");
  if (!file) ::close(fd);
  return file;
}

// "<name>" becomes "<name>.1", "<name>.1" becomes "<name>.2" and so on; the oldest goes.
void RotateLocked(LogState& s) {
  CloseLocked(s);
  std::error_code ignored;
  const auto old = [&](int n) { return fs::path(s.path.string() + "." + std::to_string(n)); };
  fs::remove(old(Log::kKeptOldFiles), ignored);
  // Counts down so that each target name is already vacated: with three kept files, .2 moves to .3
  // before .1 moves to .2. Errors are ignored because the older files may not exist yet.
  for (int n = Log::kKeptOldFiles - 1; n >= 1; --n) fs::rename(old(n), old(n + 1), ignored);
  fs::rename(s.path, old(1), ignored);
  std::string why;
  s.file = OpenRegular(s.path, &why);
  s.written = 0;
}

void WriteLine(std::FILE* to, const char* prefix, std::string_view message) {
  std::fputs(prefix, to);
  std::fwrite(message.data(), 1, message.size(), to);
  std::fputc('\n', to);
}

// The length of the UTF-8 sequence starting at `i`, or 0 when the bytes there are not one.
size_t Utf8Length(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  // The leading one bits give the length: 0xE2 is 1110 0010, so three bytes. A continuation byte
  // such as 0x80 matches no pattern and gives 0.
  const size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  // Lead bytes 0xC0 and 0xC1 are refused because they could only spell ASCII characters in two
  // bytes.
  if (n == 0 || i + n > text.size() || (n == 2 && lead < 0xC2)) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  }
  return n;
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  // Backend threads (audio, web) log too; lines must not interleave.
  std::lock_guard lock(s.mutex);
  const char* prefix = level == LogLevel::Warning ? "warning: " : "";
  if (s.stderrEnabled) {
    std::cerr << prefix << message << '\n';
  }
  if (s.file) {
    // Tested before the write, so a line is not split across files and a file may pass the limit
    // by its last line.
    if (s.written >= kRotateBytes) RotateLocked(s);
    // RotateLocked leaves the file null when reopening fails; file output then stops until the
    // next OpenFile.
    if (s.file) {
      WriteLine(s.file, prefix, message);
      std::fflush(s.file);
      // Prefix, text and newline: a ten-byte warning adds 9 + 10 + 1 = 20.
      s.written += std::char_traits<char>::length(prefix) + message.size() + 1;
    }
  }
  // Listeners run with the mutex held, so they must not log or add or remove listeners themselves.
  for (auto& [id, listener] : s.listeners) {
    listener(level, message);
  }
}

void Log::OpenFile(const fs::path& path) {
  std::string why;
  {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    CloseLocked(s);
    s.path = path;
    s.file = OpenRegular(path, &why);
    std::error_code error;
    const std::uintmax_t size = s.file ? fs::file_size(path, error) : 0;
    // On failure file_size returns the largest possible value, which would set off a rotation at
    // once.
    s.written = error ? 0 : size;
    if (s.file && s.written >= kRotateBytes) RotateLocked(s);
    if (s.file) return;
  }
  // Sent after the block has released the mutex, because Warning ends in Write, which locks it
  // again.
  Warning("the log stays on the terminal: cannot write " + Quote(path.string()) + " (" + why + ")");
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  CloseLocked(s);
}

// The limit counts input bytes, not output. A sequence that starts before the limit is kept whole,
// so up to three bytes beyond it can be taken.
std::string Log::Quote(std::string_view outside, size_t limit) {
  std::string quoted;
  quoted.reserve(std::min(outside.size(), limit) + 16);
  size_t i = 0;
  for (; i < outside.size() && i < limit;) {
    const size_t n = Utf8Length(outside, i);
    const unsigned char c = static_cast<unsigned char>(outside[i]);
    // A backslash is left to the switch, which doubles it, so a typed \n stays distinct from an
    // escaped newline.
    if (n == 1 && c >= 0x20 && c != 0x7F && c != '\\') {
      quoted += outside[i++];
    } else if (n > 1) {
      quoted.append(outside.substr(i, n));
      i += n;
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      switch (c) {
        case '\n': quoted += "\\n"; break;
        case '\r': quoted += "\\r"; break;
        case '\t': quoted += "\\t"; break;
        case '\\': quoted += "\\\\"; break;
        default:
          quoted += "\\x";
          // One hex digit for each half of the byte: 0x1B becomes \x1b.
          quoted += kHex[c >> 4];
          quoted += kHex[c & 0xF];
      }
      ++i;
    }
  }
  if (i < outside.size()) quoted += "… (" + std::to_string(outside.size()) + " bytes)";
  return quoted;
}

void Log::SetStderrEnabled(bool enabled) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.stderrEnabled = enabled;
}

int Log::AddListener(Listener listener) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  const int id = s.nextListenerId++;
  s.listeners.emplace_back(id, std::move(listener));
  return id;
}

void Log::RemoveListener(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
