// The window program as the module the POSIX entry loads (entry_posix.cpp):
// its one exported function.

#include "app/run_window.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) int RingwerkRunWindow(int argc, char** argv,
                                                                         void (*await_font_configuration)()) {
  return ringwerk::RunWindow(argc, argv, await_font_configuration);
}

static_assert(std::is_same_v<decltype(&RingwerkRunWindow), ringwerk::TRunWindow>,
              "the entry calls the module's function by this type");
