/*
 * Passes the process arguments to Main and returns its result as the exit code.
 */
#include "app/Application.h"

int main(int argc, char** argv) { return emberglen::app::Main(argc, argv); }
