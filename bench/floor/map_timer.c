/* The time from starting a program to the X server mapping its first window,
 * told by the server itself: this client listens on the root window for the
 * MapNotify of a new top-level window (SubstructureNotify), then runs the
 * program, and prints the microseconds between the exec and that event. The
 * program is ended once its window is mapped (SIGTERM, then SIGKILL).
 *   trevlo-map-timer [--title TITLE] PROGRAM [ARGUMENTS...]
 * With --title, only a window of that name counts (its WM_NAME, read when
 * it is mapped). Exit status 0 when a window was mapped within 30 s. */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static long long now_us(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000LL + t.tv_nsec / 1000;
}

/* Whether the window (or one of its children, as a reparenting window
 * manager maps the client inside its frame) is named `title`. */
static int named(Display* d, Window w, const char* title) {
    char* name = NULL;
    if (XFetchName(d, w, &name) && name != NULL) {
        const int same = strcmp(name, title) == 0;
        XFree(name);
        if (same) return 1;
    }
    Window root, parent, *children = NULL;
    unsigned int n = 0;
    int found = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n && !found; ++i) found = named(d, children[i], title);
        if (children != NULL) XFree(children);
    }
    return found;
}

static int ignore_errors(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;
}

int main(int argc, char** argv) {
    int first = 1;
    const char* title = NULL;
    if (argc > 2 && strcmp(argv[1], "--title") == 0) {
        title = argv[2];
        first = 3;
    }
    if (first >= argc) {
        fprintf(stderr, "usage: trevlo-map-timer [--title TITLE] PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (d == NULL) {
        fprintf(stderr, "trevlo-map-timer: cannot open the display\n");
        return 1;
    }
    /* A window that is gone by the time its name is asked for is no error. */
    XSetErrorHandler(ignore_errors);
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);

    /* The child tells the exec by closing its end of a close-on-exec pipe. */
    int execed[2];
    if (pipe(execed) != 0 || fcntl(execed[1], F_SETFD, FD_CLOEXEC) != 0) return 1;
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
        close(execed[0]);
        const int out = open("/dev/null", O_WRONLY);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        execvp(argv[first], argv + first);
        _exit(127);
    }
    close(execed[1]);
    char byte;
    while (read(execed[0], &byte, 1) < 0 && errno == EINTR) {
    }
    const long long exec_at = now_us();
    close(execed[0]);

    long long mapped_at = -1;
    const int fd = ConnectionNumber(d);
    while (mapped_at < 0 && now_us() - exec_at < 30000000LL) {
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type != MapNotify || e.xmap.override_redirect) continue;
            const long long at = now_us();
            if (title == NULL || named(d, e.xmap.window, title)) {
                mapped_at = at;
                break;
            }
        }
        if (mapped_at >= 0) break;
        struct pollfd p = {fd, POLLIN, 0};
        poll(&p, 1, 100);
        if (waitpid(child, NULL, WNOHANG) == child) {
            fprintf(stderr, "trevlo-map-timer: %s ended before a window was mapped\n", argv[first]);
            return 1;
        }
    }
    kill(child, SIGTERM);
    for (int i = 0; i < 100 && waitpid(child, NULL, WNOHANG) != child; ++i) nanosleep(&(struct timespec){.tv_nsec = 10000000}, NULL);
    kill(child, SIGKILL);
    waitpid(child, NULL, 0);
    XCloseDisplay(d);
    if (mapped_at < 0) {
        fprintf(stderr, "trevlo-map-timer: no window of %s was mapped in 30 s\n", argv[first]);
        return 1;
    }
    printf("%lld\n", mapped_at - exec_at);
    return 0;
}
