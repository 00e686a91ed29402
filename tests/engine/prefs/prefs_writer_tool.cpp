// Saves ever higher generations of the batch until it is killed, printing each generation once
// its save has returned. When the test that started it dies, the next print hits a closed pipe
// and SIGPIPE ends this process too.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/backend/sqlite/SqlitePreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "tests/engine/prefs/GenerationBatch.h"

namespace {

bool Report(int generation) {
  const std::string line = std::to_string(generation) + "\n";
  // One write below PIPE_BUF is atomic, so the reader never sees half a line.
  return write(STDOUT_FILENO, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: prefs_writer_tool <store path>\n");
    return 2;
  }
  engine::Preferences& prefs = engine::Preferences::Open(std::make_unique<engine::SqlitePreferenceStore>(argv[1]));
  int generation = prefs.GetInt(engine::test::GenerationBatch::kGenerationKey);
  if (!Report(generation)) {
    return 1;
  }
  for (;;) {
    ++generation;
    engine::test::GenerationBatch::Write(prefs, generation);
    if (!prefs.Save() || !Report(generation)) {
      return 1;
    }
  }
}
