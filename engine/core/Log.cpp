#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::ofstream file;
  bool stderrEnabled = true;
  int nextListenerId = 1;
  std::vector<std::pair<int, Log::Listener>> listeners;
};

LogState& State() {
  static LogState state;
  return state;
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
  if (s.file.is_open()) {
    s.file << prefix << message << '\n';
    s.file.flush();
  }
  for (auto& [id, listener] : s.listeners) {
    listener(level, message);
  }
}

void Log::OpenFile(const std::filesystem::path& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.file.close();
  s.file.open(path, std::ios::app);
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.file.close();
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
