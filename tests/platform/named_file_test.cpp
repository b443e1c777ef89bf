// Writing a file at a path named from outside (the driver's shot, window.ini,
// the reminders' units and book): a new or regular file is replaced whole;
// a link, a device, a FIFO or a folder is refused in words that name it and
// left as it was, unless links are written through.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/file_ops.h"
#include "platform/posix/posix_file_ops.h"
#include "support/fixture.h"
#include "support/odd_files.h"

namespace trevlo::test {
namespace {

// One row of the table below: how to put something other than a plain file at a path, and what
// each rule then answers. `make` returns false where the thing cannot be made, and the test skips
// instead of failing.
struct OddPath {
    // Also the test's suffix in its full name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    std::function<bool(const std::string& path)> make;
    // What the refusal says after the path, for each rule (empty: written).
    const char* refused;
    // Under LinkRule::write_through; only the link to a real file has this empty, because there
    // the write goes through.
    const char* refused_through;
};

const OddPath odd_paths[] = {
    {"fifo", make_fifo, " is a FIFO; only a regular file is replaced", " is a FIFO; only a regular file is replaced"},
    {"device_node", make_device, " is a device; only a regular file is replaced",
     " is a device; only a regular file is replaced"},
    {"folder", make_folder, " is a folder; only a regular file is replaced",
     " is a folder; only a regular file is replaced"},
    {"link_to_a_file",
     [](const std::string& path) {
         // The test looks for the target under this same ".real" name to see whether it was
         // written.
         write_file(path + ".real", "old");
         return ::symlink((path + ".real").c_str(), path.c_str()) == 0;
     },
     " is a link; only a regular file is replaced", ""},
    {"link_to_nothing", [](const std::string& path) { return ::symlink("gone", path.c_str()) == 0; },
     " is a link; only a regular file is replaced", ": it is a link that names no file"},
    {"link_to_dev_zero", link_to_dev_zero, " is a link; only a regular file is replaced",
     ", which is not a regular file"},
};

class NamedFile : public testing::TestWithParam<OddPath> {
protected:
    TempDir dir;
    PosixFileOps files;
};

// Both rules run on each row. The path itself is compared before and after, even where the write
// succeeds, since writing through a link must keep the link.
TEST_P(NamedFile, IsRefusedAndLeftAsItWasOrWrittenThroughALink) {
    for (const LinkRule rule : {LinkRule::refuse, LinkRule::write_through}) {
        // A new folder for each rule: in a shared one the second `make` would find its path taken,
        // fail, and turn the check into a skip.
        TempDir here;
        const std::string path = here.file("target");
        if (!GetParam().make(path)) GTEST_SKIP() << "cannot make a " << GetParam().name << " here";
        struct ::stat before {};
        // lstat looks at the link itself; stat would follow it, and would fail on the link to
        // nothing.
        ASSERT_EQ(::lstat(path.c_str(), &before), 0);
        const Replaced r = write_named_file(files, path, "new", rule);
        const std::string says = rule == LinkRule::refuse ? GetParam().refused : GetParam().refused_through;
        struct ::stat after {};
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode) << "still a " << GetParam().name;
        // The mode alone could match a thing removed and made again; the inode number ties it to
        // the same one.
        EXPECT_EQ(after.st_ino, before.st_ino);
        if (says.empty()) {
            EXPECT_EQ(r.outcome, Replaced::yes) << r.error;
            EXPECT_EQ(read_file(path + ".real"), "new") << "written through the link";
        } else {
            EXPECT_EQ(r.outcome, Replaced::no);
            EXPECT_NE(r.error.find(says), std::string::npos) << r.error;
            EXPECT_EQ(r.error.rfind(path, 0), 0u) << "names the path: " << r.error;
            // Only the link to a file has this target, and a refusal must not have reached it.
            if (file_exists(path + ".real")) {
                EXPECT_EQ(read_file(path + ".real"), "old");
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, NamedFile, testing::ValuesIn(odd_paths),
                         [](const testing::TestParamInfo<OddPath>& row) { return std::string(row.param.name); });

TEST(NamedFileRegular, ANewOrRegularFileIsReplacedWholeOwnerOnlyWithNothingBeside) {
    TempDir dir;
    PosixFileOps files;
    const std::string path = dir.file("shot.png");
    EXPECT_EQ(write_named_file(files, path, "first").outcome, Replaced::yes);
    EXPECT_EQ(read_file(path), "first");
    // Longer than "second", so a write over the old bytes without cutting them off would leave a
    // tail. The 0644 below shows that the old file's mode is not carried over.
    write_file(path, "older and longer");
    ::chmod(path.c_str(), 0644);
    EXPECT_EQ(write_named_file(files, path, "second").outcome, Replaced::yes);
    EXPECT_EQ(read_file(path), "second");
    struct ::stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(files.temp_files(dir.path(), temp_prefix(path)).empty());
    // An empty path names no file and is answered with a refusal.
    EXPECT_EQ(write_named_file(files, "", "x").outcome, Replaced::no);
}

}  // namespace
}  // namespace trevlo::test
