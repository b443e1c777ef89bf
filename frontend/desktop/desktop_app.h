// The desktop app as steps that a main loop (or a test) calls, in the manner
// of callback apps: start opens the window and launches the app, event takes
// one SDL event, iterate runs the frames due and shows the last; the app ends
// with the object.
#pragma once

#include <SDL.h>

#include <memory>

#include "app/frame_loop.h"
#include "frontend/desktop/desktop.h"
#include "frontend/desktop/overlay.h"
#include "frontend/shared/control_focus.h"

namespace trevlo {

enum class AppStep { carry_on, quit };

struct SdlSession;

// Seconds on a clock that also runs while the system is suspended.
double wall_seconds();

class DesktopApp {
public:
    // SDL, the fonts, the data folder and the window; none after telling why
    // on stderr, with the exit status in `status`.
    static std::unique_ptr<DesktopApp> start(const DesktopOptions& options, int& status);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // One event from SDL's queue: touches, keys for the dialogs, the window's changes.
    AppStep event(const SDL_Event& e);
    // The work due at `now` (wall_seconds()): reminders, a window shot asked
    // for, the frames due, and what they show.
    void iterate(double now);

    // After the quit's save: what the process leaves behind that the system
    // would not take away at its exit (the window's call socket). The
    // process may then end without tearing the rest down.
    void leave();

    // How long the main loop may wait for an event, at `now`.
    double wait_seconds(double now) const;
    bool visible() const;
    const FrameLoop& loop() const;
    OverlayDialogs& dialogs();
    // What is drawn over the screen now: the progress picture, the dialogs.
    OverlayView overlays() const;
    // The keyboard's focus over the controls of the last frame run.
    const ControlFocus& focus() const;
    // How often a second launch's call brought the window to the front.
    int calls_answered() const;
    Runtime& runtime();
    SDL_Window* window() const;

private:
    struct Parts;
    DesktopApp(std::unique_ptr<SdlSession> session, std::unique_ptr<Parts> parts);
    std::unique_ptr<SdlSession> session_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace trevlo
