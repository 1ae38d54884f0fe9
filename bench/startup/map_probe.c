/* Starts a program under X11 and measures it from the outside:
 *   map_ms      milliseconds from just before exec until the X server reports
 *               the MapNotify of the program's first top-level window;
 *   cpu_ms      CPU time the program's threads had used at that moment
 *               (/proc/PID/task/TID/schedstat): its own work, whatever the
 *               load of the machine, which stretches map_ms;
 *   paint_ms    milliseconds from just before exec until the last drawing
 *               into that window (X Damage) before SETTLE milliseconds pass
 *               with none: the window as the user first sees it whole. A
 *               program may map its window before it has loaded its fonts,
 *               so the map alone does not tell when it is painted;
 *   paint_cpu_ms  CPU time the program had used at that last drawing;
 *   maxrss_kib  the program's peak resident set size (wait4's ru_maxrss).
 * Once the window has been quiet for SETTLE milliseconds the probe asks it to
 * close the way a window manager does (WM_DELETE_WINDOW); a program that has
 * not ended after five seconds is killed.
 *
 * Usage: map_probe SETTLE_MS program [args...]
 * Prints one line: "map_ms=<ms> cpu_ms=<ms> paint_ms=<ms> paint_cpu_ms=<ms>
 * maxrss_kib=<KiB> status=<exit status>".
 * With MAP_PROBE_TRACE set in the environment, every drawing into the window
 * and the map are also written to standard error, one line each with its
 * time and CPU time, to see what a late paint waits for.
 * Exits 0 only if the window was mapped and the program ended by itself with
 * status 0. */

#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static double now_ms(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

/* The _NET_WM_PID of a window (Qt sets it before mapping), or -1 if it has none. */
static long window_pid(Display* dpy, Window w, Atom net_wm_pid) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = NULL;
  long pid = -1;
  if (XGetWindowProperty(dpy, w, net_wm_pid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
          Success &&
      data && type == XA_CARDINAL && format == 32 && count == 1)
    pid = (long)*(unsigned long*)data;
  if (data) XFree(data);
  return pid;
}

/* Nanoseconds on a CPU summed over the process's threads, or -1. */
static double cpu_ns(pid_t pid) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
  DIR* dir = opendir(path);
  if (!dir) return -1;
  double total = 0;
  struct dirent* entry;
  while ((entry = readdir(dir)) != NULL) {
    if (entry->d_name[0] == '.') continue;
    char stat_path[512];
    snprintf(stat_path, sizeof stat_path, "/proc/%d/task/%s/schedstat", (int)pid, entry->d_name);
    FILE* f = fopen(stat_path, "r");
    if (!f) continue; /* a thread that just ended */
    unsigned long long ns = 0;
    if (fscanf(f, "%llu", &ns) == 1) total += (double)ns;
    fclose(f);
  }
  closedir(dir);
  return total;
}

/* Reaps the child if it has ended; returns 1 then. */
static int try_reap(pid_t child, int* status, struct rusage* usage) {
  pid_t r = wait4(child, status, WNOHANG, usage);
  return r == child;
}

static int ignore_x_error(Display* dpy, XErrorEvent* e) {
  (void)dpy;
  (void)e;
  return 0; /* a window may vanish between its MapNotify and our query */
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: %s SETTLE_MS program [args...]\n", argv[0]);
    return 2;
  }
  const int settle_ms = atoi(argv[1]);
  const int trace = getenv("MAP_PROBE_TRACE") != NULL;
  Display* dpy = XOpenDisplay(NULL);
  if (!dpy) {
    fprintf(stderr, "map_probe: cannot open display\n");
    return 2;
  }
  XSetErrorHandler(ignore_x_error);
  const Window root = DefaultRootWindow(dpy);
  const Atom net_wm_pid = XInternAtom(dpy, "_NET_WM_PID", False);
  const Atom wm_protocols = XInternAtom(dpy, "WM_PROTOCOLS", False);
  const Atom wm_delete = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
  int damage_event, damage_error;
  if (!XDamageQueryExtension(dpy, &damage_event, &damage_error)) {
    fprintf(stderr, "map_probe: the X server has no DAMAGE extension\n");
    return 2;
  }
  XSelectInput(dpy, root, SubstructureNotifyMask);
  XSync(dpy, False);

  pid_t child;
  const double t0 = now_ms();
  int err = posix_spawn(&child, argv[2], NULL, NULL, argv + 2, environ);
  if (err != 0) {
    fprintf(stderr, "map_probe: cannot start %s: %s\n", argv[2], strerror(err));
    return 2;
  }

  int status = 0, reaped = 0;
  struct rusage usage;
  memset(&usage, 0, sizeof usage);
  Window mapped = None;
  double t1 = 0, cpu = -1;
  /* Drawing is watched on every top-level window from its creation, before
   * anyone knows whose it is, so that no paint slips by before the map. */
  int watched = 0;
  double last_paint = -1, paint_cpu = -1;
  const double deadline = t0 + 30000;
  while (!reaped) {
    while (XPending(dpy)) {
      XEvent ev;
      XNextEvent(dpy, &ev);
      if (ev.type == CreateNotify && ev.xcreatewindow.parent == root && !ev.xcreatewindow.override_redirect &&
          watched < 64) {
        ++watched;
        XDamageCreate(dpy, ev.xcreatewindow.window, XDamageReportRawRectangles);
      } else if (ev.type == damage_event + XDamageNotify) {
        const XDamageNotifyEvent* d = (const XDamageNotifyEvent*)&ev;
        if (mapped != None && d->drawable == mapped) {
          last_paint = now_ms();
          paint_cpu = cpu_ns(child);
          if (trace)
            fprintf(stderr, "damage %8.3f ms cpu %8.3f ms  %dx%d+%d+%d\n", last_paint - t0, paint_cpu / 1e6, d->area.width,
                    d->area.height, d->area.x, d->area.y);
        }
      } else if (ev.type == MapNotify && mapped == None && !ev.xmap.override_redirect && ev.xmap.event == root) {
        const double t = now_ms();
        if (window_pid(dpy, ev.xmap.window, net_wm_pid) == (long)child) {
          mapped = ev.xmap.window;
          t1 = t;
          cpu = cpu_ns(child);
          if (trace) fprintf(stderr, "map    %8.3f ms cpu %8.3f ms\n", t1 - t0, cpu / 1e6);
        }
      }
    }
    const double t = now_ms();
    /* Painted: drawn into, then quiet for SETTLE ms. */
    if (mapped != None && last_paint >= 0 && t - last_paint >= settle_ms) break;
    if (mapped != None && last_paint < 0 && t - t1 >= 10000) {
      fprintf(stderr, "map_probe: %s drew nothing within 10 s of mapping\n", argv[2]);
      break;
    }
    if (try_reap(child, &status, &usage)) {
      reaped = 1;
      if (mapped == None) fprintf(stderr, "map_probe: %s ended before mapping a window\n", argv[2]);
      break;
    }
    if (mapped == None && t > deadline) {
      fprintf(stderr, "map_probe: %s mapped no window within 30 s\n", argv[2]);
      break;
    }
    struct pollfd pfd = {ConnectionNumber(dpy), POLLIN, 0};
    poll(&pfd, 1, 5);
  }

  if (mapped != None) {
    /* Close the window as a window manager would. */
    if (!reaped) {
      XEvent close;
      memset(&close, 0, sizeof close);
      close.xclient.type = ClientMessage;
      close.xclient.window = mapped;
      close.xclient.message_type = wm_protocols;
      close.xclient.format = 32;
      close.xclient.data.l[0] = (long)wm_delete;
      close.xclient.data.l[1] = CurrentTime;
      XSendEvent(dpy, mapped, False, NoEventMask, &close);
      XFlush(dpy);
    }
  }
  const double kill_at = now_ms() + 5000;
  int killed = 0;
  while (!reaped) {
    if (try_reap(child, &status, &usage)) {
      reaped = 1;
      break;
    }
    if (!killed && now_ms() > kill_at) {
      fprintf(stderr, "map_probe: %s did not close; killing it\n", argv[2]);
      kill(child, SIGKILL);
      killed = 1;
    }
    usleep(5000);
  }
  XCloseDisplay(dpy);

  printf("map_ms=%.3f cpu_ms=%.3f paint_ms=%.3f paint_cpu_ms=%.3f maxrss_kib=%ld status=%d\n",
         mapped != None ? t1 - t0 : -1.0, cpu >= 0 ? cpu / 1e6 : -1.0, last_paint >= 0 ? last_paint - t0 : -1.0,
         paint_cpu >= 0 ? paint_cpu / 1e6 : -1.0, usage.ru_maxrss,
         WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  return (mapped != None && last_paint >= 0 && !killed && WIFEXITED(status) && WEXITSTATUS(status) == 0) ? 0 : 1;
}
