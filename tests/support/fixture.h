// The app on recording platform services, in a fresh data folder, for tests.
#pragma once

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runtime.h"
#include "frontend/headless/headless_app.h"
#include "platform/headless/recording.h"
#include "platform/ini_store.h"
#include "platform/posix/posix_file_ops.h"
#include "support/drawn.h"

namespace trevlo::test {

// A folder under the system's temporary folder, removed with its contents.
// It is made when its path is first asked for, so a TempDir that no test
// uses (a static one in a test binary that runs one other test) leaves
// nothing behind, even when it is never destroyed.
class TempDir {
public:
    TempDir() = default;
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const;
    std::string file(const std::string& name) const { return path() + "/" + name; }

private:
    mutable std::string path_;
};

// An environment variable set to `value` (or unset, for none) while this
// object lives, and as it was again after.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
        if (const char* was = std::getenv(name_.c_str())) was_ = was;
        set(value);
    }
    ~ScopedEnv() { set(was_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void set(const std::optional<std::string>& value) const {
        if (value)
            setenv(name_.c_str(), value->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    std::string name_;
    std::optional<std::string> was_;
};

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& text);
bool file_exists(const std::string& path);

struct AppOptions {
    // 2026-03-01 10:00:00 unless a test picks another launch time.
    double now = 0;
    bool ios = false;
};

struct TestFolder {
    TempDir dir;
};

class TestApp : public TestFolder, public HeadlessApp {
public:
    explicit TestApp(AppOptions options = {});

    // Launches as on a device: oControl, then rm_start.
    TestApp& launch();
    TestApp& frames(int n);
    TestApp& tap(double x, double y);
    // Answers the most recent open integer-input dialog and runs a frame.
    TestApp& answer(std::int64_t n);
    TestApp& cancel();
    // Runs frames until the screen has been up 15 frames (armed).
    TestApp& arm() { return frames(15); }

    const std::vector<DrawCommand>& screen() const { return runtime.draw_list().commands; }
    // What the last frame drew that matches `look` (see support/drawn.h).
    std::vector<DrawCommand> drawn(const Look& look) const { return test::drawn(screen(), look); }
    bool shows_text(const std::string& text) const { return !drawn({.text = text}).empty(); }
    bool shows_image(const std::string& name) const { return !drawn({.image = name}).empty(); }
    std::vector<std::string> events() { return log.take(); }
    std::vector<std::string> events_like(const std::string& prefix);
    std::string file_text() const;
    std::string save_path() const { return dir.file("savedata.ini"); }
    // Reads a value from the stored file, as another use of the store would.
    std::int64_t stored_int(const std::string& section, const std::string& key, std::int64_t fallback);
    std::string stored_text(const std::string& section, const std::string& key, const std::string& fallback);
    Controller* screen_controller() const;
    // The kind of the live controller that takes touches, "" when there is none.
    std::string screen_kind() const;
    // The clicks played since the events were last taken; takes the events.
    std::size_t clicks() { return events_like("click").size(); }
};

// 2026-03-01 10:00:00 as a date-time.
double march_first_2026();

}  // namespace trevlo::test
