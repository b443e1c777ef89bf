/*
 * Keeps open inputs, waiting messages and given answers in three separate containers. Answering an
 * input removes it and queues its answer, which take_answer hands out in the order given, or
 * nothing when none waits.
 */
#include "platform/dialog_queue.h"

#include <algorithm>

namespace trevlo {

int DialogQueue::open_input(const std::string& prompt, std::int64_t default_number) {
    const int id = next_id_++;
    inputs_.push_back(Input{id, prompt, default_number});
    return id;
}

void DialogQueue::add_message(const std::string& text) { messages_.push_back(text); }

std::optional<DialogAnswer> DialogQueue::take_answer() {
    if (answers_.empty()) return std::nullopt;
    DialogAnswer a = answers_.front();
    answers_.pop_front();
    return a;
}

bool DialogQueue::answer_newest(bool confirmed, std::int64_t number) {
    if (inputs_.empty()) return false;
    answer(inputs_.back().id, confirmed, number);
    return true;
}

// The id is taken by value, so it outlives the erased input that answer_newest read it from. A
// cancelled input reports 0, whatever number came with it.
void DialogQueue::answer(int id, bool confirmed, std::int64_t number) {
    std::erase_if(inputs_, [id](const Input& in) { return in.id == id; });
    answers_.push_back(DialogAnswer{id, confirmed, confirmed ? number : 0});
}

bool DialogQueue::dismiss_message() {
    if (messages_.empty()) return false;
    messages_.pop_front();
    return true;
}

}  // namespace trevlo
