// The dialogs' shared bookkeeping: answers go to the newest input open, or to
// the one named; messages close oldest first; answers wait in their order.
#include "platform/dialog_queue.h"

#include <gtest/gtest.h>

namespace trevlo {
namespace {

TEST(DialogQueue, AnAnswerGoesToTheNewestInputAndWaitsForTheFrameLoop) {
    DialogQueue q;
    EXPECT_FALSE(q.answer_newest(true, 1)) << "no input open";
    const int first = q.open_input("first", 1);
    const int second = q.open_input("second", 2);
    EXPECT_NE(first, second);
    EXPECT_TRUE(q.up());
    // The first answer closes the input opened last. The next one goes to what is then the newest,
    // which is the input opened first.
    ASSERT_TRUE(q.answer_newest(true, 20));
    // The 99 is given to show that it is dropped: the cancelled answer must come out with 0.
    ASSERT_TRUE(q.answer_newest(false, 99));
    // Two answers still wait to be taken here, so up() depends on open dialogs and not on waiting
    // answers.
    EXPECT_FALSE(q.up());
    const auto a = q.take_answer();
    const auto b = q.take_answer();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->id, second);
    EXPECT_TRUE(a->confirmed);
    EXPECT_EQ(a->number, 20);
    EXPECT_EQ(b->id, first);
    EXPECT_FALSE(b->confirmed);
    EXPECT_EQ(b->number, 0) << "a cancelled input answers no number";
    EXPECT_FALSE(q.take_answer());
}

TEST(DialogQueue, AnAnswerByIdClosesThatInputWhereverItStands) {
    DialogQueue q;
    const int first = q.open_input("first", 1);
    const int second = q.open_input("second", 2);
    // The older input is named while a newer one is open, so the newest-first rule must not apply.
    q.answer(first, true, 5);
    ASSERT_EQ(q.inputs().size(), 1u);
    EXPECT_EQ(q.inputs().front().id, second);
    const auto a = q.take_answer();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->id, first);
    EXPECT_EQ(a->number, 5);
}

TEST(DialogQueue, MessagesCloseOldestFirst) {
    DialogQueue q;
    // With no message to close the call reports false, where the calls below report true.
    EXPECT_FALSE(q.dismiss_message());
    q.add_message("one");
    q.add_message("two");
    ASSERT_TRUE(q.dismiss_message());
    ASSERT_EQ(q.messages().size(), 1u);
    EXPECT_EQ(q.messages().front(), "two");
    EXPECT_TRUE(q.dismiss_message());
    EXPECT_FALSE(q.up());
}

}  // namespace
}  // namespace trevlo
