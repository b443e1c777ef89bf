/*
 * Checks that a folder's lock has one holder at a time, even within one process, and that a
 * refusal is told apart from a failure. take() answers held, in_use or failed, and an object that
 * was refused may simply ask again later.
 */
#include "platform/posix/posix_folder_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "support/fixture.h"

namespace trevlo::test {
namespace {

using Outcome = FolderLock::Outcome;

TEST(PosixFolderLock, IsHeldByOneHolderAtATimeAndFreeAsSoonAsItEnds) {
    TempDir dir;
    // Kept behind a pointer so that the test can end this lock while the second one lives on.
    auto first = std::make_unique<PosixFolderLock>();
    ASSERT_EQ(first->take(dir.path()), Outcome::held);
    EXPECT_EQ(first->take(dir.path()), Outcome::held) << "taken again by its holder";
    PosixFolderLock second;
    EXPECT_EQ(second.take(dir.path()), Outcome::in_use);
    TempDir other;
    PosixFolderLock elsewhere;
    EXPECT_EQ(elsewhere.take(other.path()), Outcome::held) << "another folder is not held up";
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "the lock adds nothing to the folder";

    // Destroying the holder releases the folder, with no unlock call in between.
    first.reset();
    EXPECT_EQ(second.take(dir.path()), Outcome::held);
}

TEST(PosixFolderLock, ThatCannotBeTakenSaysWhy) {
    TempDir dir;
    write_file(dir.file("a file"), "");
    // An existing path that is not a folder must fail just as a missing one does.
    for (const std::string& path : {dir.file("missing"), dir.file("a file")}) {
        PosixFolderLock lock;
        EXPECT_EQ(lock.take(path), Outcome::failed) << path;
        EXPECT_NE(lock.last_error().find(path), std::string::npos) << lock.last_error();
    }
}

}  // namespace
}  // namespace trevlo::test
