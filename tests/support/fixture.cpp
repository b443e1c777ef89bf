/*
 * Drives a whole app inside the test process and looks at what it drew, logged and stored. Taps
 * and dialog answers are each followed through by a frame, and the driving helpers return the app
 * itself so that steps chain. Checks of stored values open a second store on the same folder, so
 * they read the file rather than the running app's memory.
 */
#include "support/fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/datetime.h"

namespace trevlo::test {

const std::string& TempDir::path() const {
    if (path_.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "trevlo-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        // Set only once mkdtemp has written the real name over the X's, so after a failed call the
        // destructor finds nothing to remove.
        path_ = pattern;
    }
    return path_;
}

TempDir::~TempDir() {
    if (path_.empty()) return;
    // With an error code, a failed removal cannot throw out of the destructor, which would end the
    // program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

// A file that cannot be opened reads as "", just like an empty one.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

bool file_exists(const std::string& path) { return std::filesystem::exists(path); }

double march_first_2026() { return datetime_from_civil(CivilDateTime{CivilDate{2026, 3, 1}, 10, 0, 0}); }

// TestFolder is the first base, so dir exists before HeadlessApp is given its path and is removed
// only after HeadlessApp is destroyed.
TestApp::TestApp(AppOptions options)
    : HeadlessApp(dir.path(), options.now != 0 ? options.now : march_first_2026(), options.ios) {}

TestApp& TestApp::launch() {
    runtime.launch();
    return *this;
}

TestApp& TestApp::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
    return *this;
}

TestApp& TestApp::tap(double x, double y) {
    frame(Touch{x, y});
    return *this;
}

TestApp& TestApp::answer(std::int64_t n) {
    if (!dialogs.answer(true, n)) throw std::logic_error("no dialog open");
    return frames(1);
}

TestApp& TestApp::cancel() {
    if (!dialogs.answer(false, 0)) throw std::logic_error("no dialog open");
    return frames(1);
}

// Takes the whole log: events without the prefix are dropped too, and a later call won't find
// them.
std::vector<std::string> TestApp::events_like(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& e : log.take())
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

std::string TestApp::file_text() const { return read_file(save_path()); }

std::int64_t TestApp::stored_int(const std::string& section, const std::string& key, std::int64_t fallback) {
    PosixFileOps f;
    IniStore other(f, dir.path());
    other.open();
    const auto v = other.read_int(section, key, fallback);
    other.close();
    return v;
}

std::string TestApp::stored_text(const std::string& section, const std::string& key, const std::string& fallback) {
    PosixFileOps f;
    IniStore other(f, dir.path());
    other.open();
    auto v = other.read_text(section, key, fallback);
    other.close();
    return v;
}

// The first match in the order of live() wins; null when no controller takes touches.
Controller* TestApp::screen_controller() const {
    for (Controller* c : runtime.live())
        if (c->takes_touches()) return c;
    return nullptr;
}

std::string TestApp::screen_kind() const {
    const Controller* c = screen_controller();
    return c == nullptr ? std::string() : c->kind();
}

}  // namespace trevlo::test
