/*
 * Runs a separate tool on a temporary folder and expects exit status 0 and a report of 0
 * allocations in 1000 touches.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

using engine::testing::RunTool;
using engine::testing::ToolRun;

TEST(ChordAllocation, TouchesInSteadyPlayAllocateNothing) {
  const auto folder = engine::testing::MakeTempFolder("emberglen-chord-alloc");
  const ToolRun run = RunTool(EMBERGLEN_TOOL_chord_alloc_tool, folder.string());
  // With an error code, a failed removal does not throw before the tool's result is checked.
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("0 allocations in 1000 touches"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace emberglen
