// The mark is a named mutex in the session's namespace; the installer opens
// it by the same name (RINGWERK_RUNNING_MUTEX, given by the build to both).
// The handle stays open on purpose: Windows closes it when the process ends,
// however it ends, so the mark never outlives the program.

#include "app/running_mark.h"

#include <windows.h>

#ifndef RINGWERK_RUNNING_MUTEX
#error "the build gives RINGWERK_RUNNING_MUTEX"
#endif

namespace ringwerk {

void MarkRunning() { CreateMutexW(nullptr, FALSE, L"" RINGWERK_RUNNING_MUTEX); }

}  // namespace ringwerk
