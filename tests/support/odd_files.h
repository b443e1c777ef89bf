// Files that are not what a reader expects, made at a path for the tests of
// what reads them; each false when this machine cannot make one.
#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace trevlo::test {

inline bool make_fifo(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }
inline bool link_to_dev_zero(const std::string& path) { return ::symlink("/dev/zero", path.c_str()) == 0; }
// A device node of our own, as /dev/null is (needs the right to make one).
inline bool make_device(const std::string& path) { return ::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; }
inline bool make_folder(const std::string& path) { return ::mkdir(path.c_str(), 0700) == 0; }
// A sparse file of `size` bytes that starts as savedata.ini does: no disk is spent on it.
inline bool make_huge(std::uint64_t size, const std::string& path) {
    std::ofstream(path) << "[save1]\nTotal=5\n";
    return ::truncate(path.c_str(), static_cast<off_t>(size)) == 0;
}

}  // namespace trevlo::test
