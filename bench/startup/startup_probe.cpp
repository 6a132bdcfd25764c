// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a windowed program on the X server in DISPLAY and reports how long it took
// until its window titled TITLE was mapped, and its private resident memory a
// moment later, once the window has painted:
//
//   startup_probe TITLE PROGRAM [ARGS...]  ->  "ms=182.4 private_kb=14020 dirty_kb=4410"
//
// private_kb counts clean pages too: pages of shared libraries that no other
// running process happens to map, so it swings by megabytes with what else runs.
// dirty_kb counts only the pages the program wrote (heap, stacks, relocated data).
//
// The probe watches the root window's map events, so it needs no window manager.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <thread>

namespace {

std::string windowName(Display* display, Window window) {
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name) return {};
    std::string text(name);
    XFree(name);
    return text;
}

// The sum of the named smaps_rollup fields of the process, in kB.
long kilobytes(pid_t pid, std::initializer_list<const char*> fieldNames) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    long total = 0;
    while (std::getline(rollup, line)) {
        bool wanted = false;
        for (const char* name : fieldNames) wanted = wanted || line.rfind(name, 0) == 0;
        if (wanted) {
            std::istringstream fields(line.substr(line.find(':') + 1));
            long kilobytes = 0;
            fields >> kilobytes;
            total += kilobytes;
        }
    }
    return total;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_probe TITLE PROGRAM [ARGS...]\n");
        return 2;
    }
    const std::string title = argv[1];
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_probe: cannot open the X display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[2], argv + 2);
        _exit(127);
    }
    const int connection = ConnectionNumber(display);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify) continue;
            if (windowName(display, event.xmap.window) != title) continue;
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            std::this_thread::sleep_for(std::chrono::milliseconds(700));  // the first paint
            std::printf("ms=%.1f private_kb=%ld dirty_kb=%ld\n", ms,
                        kilobytes(child, {"Private_Clean:", "Private_Dirty:"}),
                        kilobytes(child, {"Private_Dirty:"}));
            kill(child, SIGTERM);
            waitpid(child, nullptr, 0);
            XCloseDisplay(display);
            return 0;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "startup_probe: the program ended before showing its window\n");
            return 1;
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(connection, &readable);
        timeval wait{0, 1000};
        select(connection + 1, &readable, nullptr, nullptr, &wait);
    }
}
