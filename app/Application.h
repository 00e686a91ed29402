#pragma once

namespace emberglen::app {

// Parses the command line, picks the backend, starts the engine and runs the game.
int Main(int argc, char** argv);

}  // namespace emberglen::app
