// Times a program's start-up on the X server of $DISPLAY: from fork to the first MapNotify
// of a top-level window carrying the child's _NET_WM_PID, and to the first frame painted
// into it; then the child's peak resident memory.
//
// The first painted frame: every new top-level window gets an XDamage object as soon as
// it is created, so no drawing into it can be missed; after each damage report the
// window's pixels are read back, and the frame counts once they are not all one colour
// (a cleared background is uniform, a drawn face is not).
//
// Usage: startup_watcher [--settle-ms N] PROGRAM [ARGS...]
// Prints: map_ms=<ms> paint_ms=<ms> maxrss_kib=<KiB>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

double nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Windows vanish while we look at them; their errors are of no interest.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

long windowPid(Display* dpy, Window w, Atom netWmPid) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(dpy, w, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        if (type == XA_CARDINAL && format == 32 && count == 1)
            pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

// Whether the process is the child or runs under it (started through strace, time ...).
bool fromChild(long pid, pid_t child) {
    for (int depth = 0; pid > 1 && depth < 8; ++depth) {
        if (pid == child)
            return true;
        FILE* stat = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
        if (stat == nullptr)
            return false;
        long parent = 0;
        // pid (comm) state ppid: comm may hold blanks, so read past the last ')'.
        char line[512] = {};
        const bool read = std::fgets(line, sizeof line, stat) != nullptr;
        std::fclose(stat);
        const char* close = read ? std::strrchr(line, ')') : nullptr;
        if (close == nullptr || std::sscanf(close + 1, " %*c %ld", &parent) != 1)
            return false;
        pid = parent;
    }
    return false;
}

bool painted(Display* dpy, Window w) {
    XWindowAttributes attrs{};
    if (!XGetWindowAttributes(dpy, w, &attrs) || attrs.map_state != IsViewable)
        return false;
    XImage* image = XGetImage(dpy, w, 0, 0, static_cast<unsigned>(attrs.width),
                              static_cast<unsigned>(attrs.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool varied = false;
    for (int y = 0; y < attrs.height && !varied; ++y)
        for (int x = 0; x < attrs.width && !varied; ++x)
            varied = XGetPixel(image, x, y) != first;
    XDestroyImage(image);
    return varied;
}

[[noreturn]] void usage() {
    std::fprintf(stderr, "usage: startup_watcher [--settle-ms N] PROGRAM [ARGS...]\n");
    std::exit(2);
}

} // namespace

int main(int argc, char* argv[]) {
    int settleMs = 500; // let the program finish what it defers past its first frame
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--settle-ms") == 0) {
        settleMs = std::atoi(argv[2]);
        first = 3;
    }
    if (first >= argc)
        usage();

    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        std::fprintf(stderr, "startup_watcher: cannot open display\n");
        return 1;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
        std::fprintf(stderr, "startup_watcher: no DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(dpy);
    const Atom netWmPid = XInternAtom(dpy, "_NET_WM_PID", False);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);
    fcntl(ConnectionNumber(dpy), F_SETFD, FD_CLOEXEC);

    const double start = nowMs();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return 1;
    }
    if (child == 0) {
        execvp(argv[first], argv + first);
        std::perror("exec");
        _exit(127);
    }

    Window target = None;
    double mapMs = -1, paintMs = -1;
    const double deadline = start + 30000;
    while (paintMs < 0 && nowMs() < deadline) {
        if (XPending(dpy) == 0) {
            pollfd pfd{ConnectionNumber(dpy), POLLIN, 0};
            poll(&pfd, 1, 100);
            if (waitpid(child, nullptr, WNOHANG) == child) {
                std::fprintf(stderr, "startup_watcher: the program ended before it painted\n");
                return 1;
            }
            continue;
        }
        XEvent ev;
        XNextEvent(dpy, &ev);
        const double t = nowMs();
        if (ev.type == CreateNotify && ev.xcreatewindow.parent == root &&
            !ev.xcreatewindow.override_redirect) {
            XDamageCreate(dpy, ev.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (ev.type == MapNotify && target == None && !ev.xmap.override_redirect &&
                   fromChild(windowPid(dpy, ev.xmap.window, netWmPid), child)) {
            target = ev.xmap.window;
            mapMs = t - start;
            if (painted(dpy, target))
                paintMs = nowMs() - start;
        } else if (ev.type == damageEvent + XDamageNotify) {
            const auto& de = reinterpret_cast<const XDamageNotifyEvent&>(ev);
            XDamageSubtract(dpy, de.damage, None, None); // report the next drawing too
            if (target != None && de.drawable == target && painted(dpy, target))
                paintMs = nowMs() - start;
        }
    }

    if (paintMs >= 0)
        usleep(static_cast<useconds_t>(settleMs) * 1000);
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    bool reaped = false;
    for (int i = 0; i < 100 && !reaped; ++i) {
        reaped = wait4(child, &status, WNOHANG, &usage) == child;
        if (!reaped)
            usleep(50 * 1000);
    }
    if (!reaped) { // a wrapper such as strace may not pass SIGTERM on
        kill(child, SIGKILL);
        wait4(child, &status, 0, &usage);
    }
    if (paintMs < 0) {
        std::fprintf(stderr, "startup_watcher: no painted window within 30 s\n");
        return 1;
    }
    std::printf("map_ms=%.2f paint_ms=%.2f maxrss_kib=%ld\n", mapMs, paintMs, usage.ru_maxrss);
    return 0;
}
