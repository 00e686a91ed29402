/*
 * Gives a test its own folder, named by process id and test name so that runs side by side do not
 * collide, and a way to call the command without starting a process.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ChartCommand.h"

namespace emberglen::app {

// A scratch folder for chart and score files, and the chart command run on them with its output kept.
class ChartCommandFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("chart_command_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A parameterised test's name holds a slash, so the path can be more than one level deep.
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  // Empties both streams first, so they hold this run's output alone; copy out_ before running
  // again to compare.
  int Run(const std::vector<std::string>& args) {
    out_.str("");
    err_.str("");
    return RunChartCommand(args, out_, err_);
  }

  std::filesystem::path folder_;
  std::ostringstream out_;
  std::ostringstream err_;
};

}  // namespace emberglen::app
