// One writer per data folder: a lock on the folder, held for as long as the
// app runs and let go by the system when the app ends, however it ends, so a
// killed app never keeps the next one out.
#pragma once

#include <string>

namespace trevlo {

class FolderLock {
public:
    enum class Outcome { held, in_use, failed };
    virtual ~FolderLock() = default;
    // Takes the lock on dir until this object ends; in_use when another
    // process holds it, failed (with last_error set) when it cannot be taken.
    virtual Outcome take(const std::string& dir) = 0;
    virtual std::string last_error() const = 0;
};

}  // namespace trevlo
