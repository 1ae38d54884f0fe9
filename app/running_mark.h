// A mark the system can see while the window program runs: the Windows
// installer and uninstaller look for it and ask the user to close Ringwerk
// before they replace or remove its files.
#pragma once

namespace ringwerk {

// Sets the mark for the rest of the process's life. Without it (the system
// refused) the program runs all the same; only the installer cannot tell.
void MarkRunning();

}  // namespace ringwerk
