// Starts a program on the X display and measures it from outside, so the program needs no hook:
// the time from exec until its first top-level window is on screen with its first frame painted,
// and its peak resident memory. Prints one line: "<milliseconds> <peak KiB> <width>x<height>".
//
//   startup_observer [--settle-ms N] [--timeout-ms N] [--until-exit] program [arguments...]
//
// With --until-exit the program is expected to show no window: the time is from exec to its end,
// and the size printed is 0x0. A program that ends with a status other than 0 is a failure.
//
// The root window is painted a colour that neither measured program uses. A new Qt window has no
// background of its own, so it shows that colour until the program's first frame covers it; the
// frame counts as on screen when every point of a 3 x 3 grid over the window has changed.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

int g_xErrors = 0;

// A window may vanish between its map and a read of its pixels; that read then just fails.
int CountError(Display*, XErrorEvent*)
{
    ++g_xErrors;
    return 0;
}

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "startup_observer: %s\n", what);
    std::exit(2);
}

struct Child {
    pid_t pid = -1;
    bool ended = false;
    int status = 0;
    rusage usage{};
};

bool Ended(Child& child)
{
    if (!child.ended && wait4(child.pid, &child.status, WNOHANG, &child.usage) == child.pid)
        child.ended = true;
    return child.ended;
}

void End(Child& child)
{
    if (Ended(child))
        return;
    kill(child.pid, SIGTERM);
    if (wait4(child.pid, &child.status, 0, &child.usage) == child.pid)
        child.ended = true;
}

[[noreturn]] void Abandon(Child& child, const char* what)
{
    End(child);
    Fail(what);
}

// The centre first: until it changes, one round trip per look is all the server is asked for.
bool Painted(Display* display, Window window, int width, int height, unsigned long unpainted)
{
    for (int k = 0; k < 9; ++k) {
        const int i = (k + 4) % 9;
        const int x = width * (1 + 2 * (i % 3)) / 6;
        const int y = height * (1 + 2 * (i / 3)) / 6;
        XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return false;
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        if (pixel == unpainted)
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    long settleMs = 200;
    long timeoutMs = 60000;
    bool untilExit = false;
    int first = 1;
    for (; first + 1 < argc && std::strncmp(argv[first], "--", 2) == 0; first += 2) {
        if (std::strcmp(argv[first], "--until-exit") == 0) {
            untilExit = true;
            --first;
        } else if (std::strcmp(argv[first], "--settle-ms") == 0)
            settleMs = std::atol(argv[first + 1]);
        else if (std::strcmp(argv[first], "--timeout-ms") == 0)
            timeoutMs = std::atol(argv[first + 1]);
        else
            Fail("unknown option");
    }
    if (first >= argc)
        Fail("usage: startup_observer [--settle-ms N] [--timeout-ms N] program [arguments...]");

    Display* display = XOpenDisplay(nullptr);
    if (!display)
        Fail("cannot open the display");
    XSetErrorHandler(CountError);
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    const Window root = DefaultRootWindow(display);

    XColor magenta{};
    if (!XParseColor(display, DefaultColormap(display, DefaultScreen(display)), "#ff00ff", &magenta) ||
        !XAllocColor(display, DefaultColormap(display, DefaultScreen(display)), &magenta))
        Fail("cannot allocate the root colour");
    XSetWindowBackground(display, root, magenta.pixel);
    XClearWindow(display, root);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);

    Child child;
    const Clock::time_point start = Clock::now();
    child.pid = fork();
    if (child.pid < 0)
        Fail("fork failed");
    if (child.pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, STDOUT_FILENO);
        execvp(argv[first], argv + first);
        std::perror("startup_observer: exec");
        _exit(127);
    }

    const Clock::time_point deadline = start + std::chrono::milliseconds(timeoutMs);
    if (untilExit) {
        if (wait4(child.pid, &child.status, 0, &child.usage) != child.pid)
            Fail("lost the program");
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (!WIFEXITED(child.status) || WEXITSTATUS(child.status) != 0)
            Fail("the program failed");
        std::printf("%.1f %ld 0x0\n", ms, child.usage.ru_maxrss);
        return 0;
    }
    Window window = 0;
    while (!window) {
        if (Ended(child))
            Fail("the program ended before it showed a window");
        if (Clock::now() > deadline)
            Abandon(child, "no window was mapped in time");
        if (!XPending(display)) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, 20);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        // Menus and tooltips bypass the window manager; the program's window does not.
        if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect)
            window = event.xmap.window;
    }

    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes))
        Abandon(child, "the mapped window went away");
    while (!Painted(display, window, attributes.width, attributes.height, magenta.pixel)) {
        if (Ended(child))
            Fail("the program ended before its first frame");
        if (Clock::now() > deadline)
            Abandon(child, "the first frame did not come in time");
        // Looking once a millisecond keeps the server and this process from taking the processor
        // from the program while it paints, at a cost of half a millisecond on average.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    // Whatever the program does just after its first frame belongs to its start-up memory too.
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    if (Ended(child))
        Fail("the program ended by itself");
    End(child);
    XCloseDisplay(display);

    std::printf("%.1f %ld %dx%d\n", ms, child.usage.ru_maxrss, attributes.width, attributes.height);
    return 0;
}
