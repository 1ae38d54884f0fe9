// trace_opens OUTPUT COMMAND [ARG...]
//
// Runs COMMAND and writes to OUTPUT, one a line and sorted, every file under
// /usr, /etc and /opt that COMMAND or any process it starts opened (read,
// written or executed). The exit status is COMMAND's (128 + signal when a
// signal ended it); 125 when tracing could not be set up or its record is
// incomplete.
//
// The opens are seen through fanotify (root only). Before COMMAND starts the
// tracer moves into a mount namespace of its own and marks that namespace's
// root mount, so it sees the opens of COMMAND and of everything it starts,
// daemons that leave the process tree (Xvfb, wineserver, dbus) included, and
// none of the rest of the machine. Files are seen whatever opens them: a
// dynamic loader, a statically linked tool, Wine's own file calls.
#include <sys/fanotify.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <set>
#include <string>
#include <unistd.h>

namespace {

int Fail(const char* what) {
  std::fprintf(stderr, "trace_opens: %s: %s\n", what, std::strerror(errno));
  return 125;
}

bool IsTraced(const std::string& path) {
  for (const char* prefix : {"/usr/", "/etc/", "/opt/"}) {
    if (path.rfind(prefix, 0) == 0) {
      return true;
    }
  }
  return false;
}

// Reads the events waiting on `fan`; false when the kernel lost some (the
// record would then be incomplete) or reading failed.
bool Drain(int fan, std::set<std::string>& paths) {
  alignas(fanotify_event_metadata) char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = read(fan, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EAGAIN) {
        return true;
      }
      if (errno == EINTR) {
        continue;
      }
      Fail("reading events");
      return false;
    }
    auto* event = reinterpret_cast<const fanotify_event_metadata*>(buffer);
    ssize_t left = got;
    for (; FAN_EVENT_OK(event, left); event = FAN_EVENT_NEXT(event, left)) {
      if (event->vers != FANOTIFY_METADATA_VERSION) {
        std::fprintf(stderr, "trace_opens: unknown fanotify event version\n");
        return false;
      }
      if ((event->mask & FAN_Q_OVERFLOW) != 0) {
        std::fprintf(stderr, "trace_opens: the kernel dropped events\n");
        return false;
      }
      if (event->fd < 0) {
        continue;
      }
      char link[64];
      std::snprintf(link, sizeof link, "/proc/self/fd/%d", event->fd);
      char target[4096];
      const ssize_t length = readlink(link, target, sizeof target);
      close(event->fd);
      if (length > 0 && static_cast<size_t>(length) < sizeof target) {
        std::string path(target, static_cast<size_t>(length));
        if (IsTraced(path)) {
          paths.insert(std::move(path));
        }
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: trace_opens OUTPUT COMMAND [ARG...]\n");
    return 125;
  }
  const char* output = argv[1];
  // The namespace has copies of the machine's mounts: a mark on its root
  // mount sees the opens made through it, that is by the processes in here.
  if (unshare(CLONE_NEWNS) != 0) {
    return Fail("new mount namespace");
  }
  const int fan = fanotify_init(FAN_CLASS_NOTIF | FAN_CLOEXEC | FAN_NONBLOCK | FAN_UNLIMITED_QUEUE,
                                O_RDONLY | O_LARGEFILE | O_CLOEXEC);
  if (fan < 0) {
    return Fail("fanotify (needs root)");
  }
  if (fanotify_mark(fan, FAN_MARK_ADD | FAN_MARK_MOUNT, FAN_OPEN | FAN_OPEN_EXEC, AT_FDCWD, "/") != 0) {
    return Fail("marking /");
  }
  const pid_t child = fork();
  if (child < 0) {
    return Fail("fork");
  }
  if (child == 0) {
    execvp(argv[2], argv + 2);
    std::fprintf(stderr, "trace_opens: %s: %s\n", argv[2], std::strerror(errno));
    _exit(127);
  }
  // The command gets Ctrl+C and termination itself; the tracer waits for it
  // and still writes what it saw.
  std::signal(SIGINT, SIG_IGN);
  std::signal(SIGTERM, SIG_IGN);

  std::set<std::string> paths;
  bool complete = true;
  int status = 0;
  for (;;) {
    pollfd waiting{fan, POLLIN, 0};
    poll(&waiting, 1, 200);
    complete = Drain(fan, paths) && complete;
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) {
      break;
    }
    if (done < 0 && errno != EINTR) {
      return Fail("waiting for the command");
    }
  }
  // Daemons the command left behind (a Wine server shutting down) may still
  // open files for a moment; their opens count too.
  for (int round = 0; round < 5; ++round) {
    pollfd waiting{fan, POLLIN, 0};
    poll(&waiting, 1, 200);
    complete = Drain(fan, paths) && complete;
  }
  close(fan);

  FILE* out = std::fopen(output, "w");
  if (out == nullptr) {
    return Fail(output);
  }
  for (const std::string& path : paths) {
    std::fprintf(out, "%s\n", path.c_str());
  }
  if (std::fclose(out) != 0) {
    return Fail(output);
  }
  if (!complete) {
    return 125;
  }
  if (WIFSIGNALED(status)) {
    return 128 + WTERMSIG(status);
  }
  return WEXITSTATUS(status);
}
