// Windows keeps its fonts ready for every program: nothing to read beside the
// start, and the window program is one executable.

#include "app/run_window.h"

int main(int argc, char** argv) { return ringwerk::RunWindow(argc, argv, nullptr); }
