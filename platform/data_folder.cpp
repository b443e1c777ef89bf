/*
 * Works out the per-user data folder from the environment, turns a folder's path into a short
 * fixed-length tag, and decides from a folder's lock whether start-up may go on.
 */
#include "platform/data_folder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>

namespace trevlo {

std::string default_data_dir() {
    // An empty XDG_DATA_HOME counts as unset; otherwise the folder would land at the filesystem
    // root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::string(xdg) + "/trevlo-squats";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + "/.local/share/trevlo-squats";
}

std::string data_folder_tag(const std::string& dir) {
    std::uint64_t h = 14695981039346656037ull;
    // Without the cast, bytes above 127 would hash differently where char is signed.
    for (const char c : dir) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    // Zero padding guarantees 16 digits, so the first 12 always exist.
    return std::string(hex, 12);
}

bool hold_data_folder(FolderLock& lock, const std::string& dir, std::ostream& err) {
    switch (lock.take(dir)) {
        case FolderLock::Outcome::held: return true;
        case FolderLock::Outcome::in_use:
            err << "trevlo-squats: the data folder " << dir
                << " is in use by another Trevlo Squats; quit that one first, or give another --data-dir\n";
            return false;
        case FolderLock::Outcome::failed:
            err << "trevlo-squats: the data folder cannot be locked, so a second copy of the app would not be "
                   "stopped: "
                << lock.last_error() << '\n';
            // Only a folder in use refuses; a failed lock just warns.
            return true;
    }
    return true;
}

}  // namespace trevlo
