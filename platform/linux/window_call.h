// One window per data folder: the window listens on a socket of its own in
// the user's runtime folder ($XDG_RUNTIME_DIR/trevlo-squats/), and a second
// launch on the same folder calls it to come to the front instead of opening
// another. Only a caller of the same user is answered.
#pragma once

#include <string>

namespace trevlo {

// The socket of the window on `data_dir`; empty without $XDG_RUNTIME_DIR.
std::string window_call_path(const std::string& data_dir);

class WindowCallListener {
public:
    WindowCallListener() = default;
    ~WindowCallListener();
    WindowCallListener(const WindowCallListener&) = delete;
    WindowCallListener& operator=(const WindowCallListener&) = delete;

    // Listens for the calls to the window on `data_dir` (whose lock this
    // process holds, so a socket left there is stale); false when it cannot.
    bool listen(const std::string& data_dir);
    // Answers the calls waiting, without blocking; true when one asked the window to come to the front.
    bool take_calls();
    // Stops listening and takes the socket away (also done at destruction).
    void stop();

private:
    int fd_ = -1;
    std::string path_;
};

// Asks the window on `data_dir` to come to the front; true once it said it will.
bool call_running_window(const std::string& data_dir);

}  // namespace trevlo
