#include <gtest/gtest.h>

#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Runs the tool without a shell and returns its exit status and what it printed.
using engine::testing::RunTool;
using engine::testing::ToolRun;

TEST(TweenFrameAllocation, RunningAndFinishingTweensAllocateNothingPerFrame) {
  const auto folder = testing::MakeTempFolder("emberglen-tween-alloc");
  const ToolRun run = RunTool(EMBERGLEN_TOOL_tween_frame_alloc_tool, folder.string());
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("0 allocations in 100 frames"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace engine
