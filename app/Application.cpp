#include "app/Application.h"

#include <iostream>
#include <memory>

#include "app/CommandLine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace emberglen::app {

int Main(int argc, char** argv) {
  const ParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::cerr << "emberglen: " << parsed.error << "\n" << "Run 'emberglen --help' for the options.\n";
    return 2;
  }
  const CommandLine& cl = parsed.options;
  if (cl.help) {
    std::cout << UsageText();
    return 0;
  }
  engine::EngineOptions options;
  options.platform.dataFolder = cl.dataDir;
  options.platform.language = cl.lang;
  options.seed = cl.seed;
  engine::Engine game(std::make_unique<engine::HeadlessBackend>(), options);
  engine::InstallDefaultSystems(game);
  return game.Run(cl.frames);
}

}  // namespace emberglen::app
