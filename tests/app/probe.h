// A test-only controller that writes each handler it runs into a journal
// and runs whatever a test hangs on that handler.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/runtime.h"

namespace trevlo::test {

// Holds lines of the form "name:what@frame", such as "A:timer0@15". Probes that share a journal
// append to one list, so comparing it checks their order among each other.
struct Journal {
    std::vector<std::string> lines;
    // The lines written in `frame`, without their frame number.
    std::vector<std::string> in_frame(std::uint64_t frame) const {
        std::vector<std::string> out;
        // The "@" keeps frame 5 from matching a line of frame 15.
        const std::string tail = "@" + std::to_string(frame);
        for (const auto& l : lines)
            if (l.size() > tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0)
                out.push_back(l.substr(0, l.size() - tail.size()));
        return out;
    }
    std::size_t count(const std::string& line_without_frame) const {
        std::size_t n = 0;
        // Anchored at the start and closed by "@", so "A:timer1" does not count "A:timer10".
        for (const auto& l : lines)
            if (l.rfind(line_without_frame + "@", 0) == 0) ++n;
        return n;
    }
};

class Probe;

// An empty function means that the handler is journaled and does nothing more.
struct Hooks {
    std::function<void(Probe&)> created{};
    std::function<void(Probe&)> stepped{};
    std::function<void(Probe&, int)> timer{};
    std::function<void(Probe&, double, double)> touched{};
    std::function<void(Probe&)> drawn{};
    std::function<void(Probe&, const DialogAnswer&)> answered{};
    std::string kind = "probe";
    bool touches = true;
};

class Probe : public Controller {
public:
    // The base is initialised first, so it reads hooks.kind before hooks is moved into the member.
    Probe(Journal& journal, std::string name, Hooks hooks = {})
        : Controller(hooks.kind), journal_(journal), name_(std::move(name)), hooks_(std::move(hooks)) {}

    bool takes_touches() const override { return hooks_.touches; }
    // As in the other handlers with a hook, the note comes first, so lines written by the hook
    // follow the handler's own.
    void on_create() override {
        note("create");
        if (hooks_.created) hooks_.created(*this);
    }
    void on_step() override {
        note("step");
        if (hooks_.stepped) hooks_.stepped(*this);
    }
    void on_timer(int which) override {
        note("timer" + std::to_string(which));
        if (hooks_.timer) hooks_.timer(*this, which);
    }
    void on_touch(double x, double y) override {
        note("touch");
        if (hooks_.touched) hooks_.touched(*this, x, y);
    }
    void on_draw() override {
        note("draw");
        if (hooks_.drawn) hooks_.drawn(*this);
    }
    void on_end() override { note("end"); }
    void on_dialog(const DialogAnswer& a) override {
        // The suffix is the number answered, not a dialog's identity: an answer of 12 gives
        // "dialog12".
        note("dialog" + std::to_string(a.number));
        if (hooks_.answered) hooks_.answered(*this, a);
    }

    // What a screen's handlers may do, opened to the tests.
    using Controller::arm_after;
    using Controller::armed;
    using Controller::click;
    using Controller::end_self;
    using Controller::rt;
    using Controller::set_timer;
    using Controller::text;
    // Stamps the frame current at the time of writing.
    void note(const std::string& what) {
        journal_.lines.push_back(name_ + ":" + what + "@" + std::to_string(rt().frame()));
    }
    Journal& journal() const { return journal_; }
    const std::string& name() const { return name_; }

private:
    // Not owned: the journal has to exist for as long as handlers may run.
    Journal& journal_;
    std::string name_;
    Hooks hooks_;
};

}  // namespace trevlo::test
