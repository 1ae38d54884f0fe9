#include "app/window/window_font.h"

namespace ringwerk {

// The layout's own font; current Windows stands its TrueType successor in for
// the old bitmap face where it must.
const char* WindowFontFamily() { return "MS Sans Serif"; }

// Windows keeps its fonts ready for every program.
std::jthread StartReadingFontConfiguration() { return {}; }

}  // namespace ringwerk
