#pragma once
// The program's entry: parses the command line, sets up the platform and runs the frame loop.
namespace app {
int run(int argc, char** argv);
}
