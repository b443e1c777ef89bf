#pragma once

#include "platform/folder_lock.h"

namespace trevlo {

// flock on the folder itself: no file is added to the folder, a folder that
// takes no new file can still be locked, and the lock ends with the process.
class PosixFolderLock final : public FolderLock {
public:
    PosixFolderLock() = default;
    ~PosixFolderLock() override;
    PosixFolderLock(const PosixFolderLock&) = delete;
    PosixFolderLock& operator=(const PosixFolderLock&) = delete;

    Outcome take(const std::string& dir) override;
    std::string last_error() const override { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace trevlo
