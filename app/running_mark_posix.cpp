// Debian's package manager replaces files under a running program without
// harm: nothing to mark.

#include "app/running_mark.h"

namespace ringwerk {

void MarkRunning() {}

}  // namespace ringwerk
