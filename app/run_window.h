#pragma once
// The window program from its application object to the end of its message
// loop; each system's entry (entry_<system>.cpp) starts it.

namespace ringwerk {

// Runs the window program with the process's arguments and returns its exit
// status. `await_font_configuration`, unless null, is called before the first
// font is asked for: it waits until the system's font configuration, read
// beside the start, is in memory.
int RunWindow(int argc, char** argv, void (*await_font_configuration)());

// Where the window program is a module of its own (entry_posix.cpp), it
// gives RunWindow as this one function with C linkage, of this type; the
// module checks its function against it when it is built.
using TRunWindow = int (*)(int argc, char** argv, void (*await_font_configuration)());
inline constexpr char kRunWindowSymbol[] = "RingwerkRunWindow";

}  // namespace ringwerk
