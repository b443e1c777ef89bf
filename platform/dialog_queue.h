// What every front end's dialogs keep alike: the integer inputs open, each
// with its id (the newest one on top, the one an answer goes to), the message
// boxes waiting (the oldest shown first), and the answers waiting for the
// frame loop's take_answer().
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace trevlo {

class DialogQueue {
public:
    struct Input {
        int id;
        std::string prompt;
        std::int64_t default_number;
    };

    // Opens an input on top; returns its id.
    int open_input(const std::string& prompt, std::int64_t default_number);
    void add_message(const std::string& text);
    std::optional<DialogAnswer> take_answer();

    // Answers the newest open input; false when none is open.
    bool answer_newest(bool confirmed, std::int64_t number);
    // Answers the input `id`, wherever it stands, as a page that keeps its
    // own overlays does.
    void answer(int id, bool confirmed, std::int64_t number);
    // Closes the oldest message box; false when none is open.
    bool dismiss_message();

    bool up() const { return !inputs_.empty() || !messages_.empty(); }
    const std::vector<Input>& inputs() const { return inputs_; }
    const std::deque<std::string>& messages() const { return messages_; }

private:
    int next_id_ = 1;
    std::vector<Input> inputs_;
    std::deque<std::string> messages_;
    std::deque<DialogAnswer> answers_;
};

}  // namespace trevlo
