// The window program's entry on Linux: it starts reading the system's font
// configuration, then loads the window program, which waits for that reading
// before its first font.
//
// The configuration's XML files take longer to read than the application
// object takes to build. Read beside the application object alone, they kept
// the window waiting; read while the dynamic loader maps and relocates Qt and
// its some forty libraries, they are done before the first font is asked for.
// That is why this entry links nothing of Qt, and the window program is a
// module beside it, loaded once the reading has started.

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <system_error>
#include <thread>

#include "app/run_window.h"

namespace {

std::jthread g_font_configuration;

void AwaitFontConfiguration() {
  if (g_font_configuration.joinable()) g_font_configuration.join();
}

void StartReadingFontConfiguration() {
  // Reading it is safe on any thread, and Qt asks for it again before its
  // first font: without a thread, that is where it is read.
  try {
    g_font_configuration = std::jthread([] { FcInit(); });
  } catch (const std::system_error&) {
  }
}

// This executable's own path, or an empty text with errno set.
std::string OwnPath() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < path.size()) {
      path.resize(static_cast<std::size_t>(n));
      return path;
    }
    path.resize(path.size() * 2);
  }
}

int CannotStart(const char* what, const char* detail) {
  std::fprintf(stderr, "ringwerk: %s: %s\n", what, detail ? detail : "unknown reason");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  StartReadingFontConfiguration();
  // The module by its place relative to this executable, the same in the
  // build tree and wherever the package is installed; never from a search
  // path that the environment or the working folder could change.
  std::string module;
  try {
    module = OwnPath();
    const std::size_t folder_end = module.rfind('/');
    if (module.empty() || folder_end == std::string::npos)
      return CannotStart("cannot find its own path", module.empty() ? std::strerror(errno) : module.c_str());
    module.erase(folder_end + 1);
    module += RINGWERK_WINDOW_MODULE;
  } catch (const std::bad_alloc&) {
    return CannotStart("cannot find its own path", std::strerror(ENOMEM));
  }
  void* const handle = dlopen(module.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!handle) return CannotStart("cannot load the window program", dlerror());
  const auto run_window = reinterpret_cast<ringwerk::TRunWindow>(dlsym(handle, ringwerk::kRunWindowSymbol));
  if (!run_window) return CannotStart("the window program has no entry", module.c_str());
  return run_window(argc, argv, &AwaitFontConfiguration);
}
