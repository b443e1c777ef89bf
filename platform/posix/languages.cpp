/*
 * Finds the folder of gettext catalogues that belongs to the running program, checks a language's
 * .mo files, and lists the languages the environment asks for, the preferred ones first. The parts
 * share no state: folder and language name are passed in as arguments.
 */
#include "platform/posix/languages.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/words.h"

namespace trevlo {

// "/opt/bin/app" gives "/opt/bin/locale" and "/opt/bin/../share/locale". For a program directly in
// "/" the base is empty, so the path does not begin with two slashes.
std::vector<std::string> catalogue_dirs_for(const std::string& exe) {
    const std::size_t slash = exe.rfind('/');
    if (slash == std::string::npos) return {};
    const std::string dir = exe.substr(0, slash == 0 ? 1 : slash);
    const std::string base = dir == "/" ? "" : dir;
    return {base + "/locale", base + "/../share/locale"};
}

std::string own_catalogue_dir() {
    std::string exe(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", exe.data(), exe.size());
    // readlink() cuts a long path without saying so; a full buffer may hold such a cut path and is
    // refused.
    if (n <= 0 || static_cast<std::size_t>(n) >= exe.size()) return "";
    exe.resize(static_cast<std::size_t>(n));
    for (const std::string& dir : catalogue_dirs_for(exe)) {
        struct stat st {};
        if (stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return dir;
    }
    return "";
}

bool catalogue_files_sound(const std::string& dir, const std::string& language) {
    std::vector<std::string> names{language};
    std::string name = language;
    // Cut from the right, part by part: "sr_RS.UTF-8@latin" also gives "sr_RS.UTF-8", "sr_RS" and
    // "sr". A catalogue that cannot be opened is passed over below, so a language without any
    // counts as sound.
    for (const char cut : {'@', '.', '_'}) {
        if (const std::size_t at = name.find(cut); at != std::string::npos) {
            name.resize(at);
            names.push_back(name);
        }
    }
    for (const std::string& n : names) {
        std::ifstream in(dir + "/" + n + "/LC_MESSAGES/" + text_domain + ".mo", std::ios::binary);
        if (!in) continue;
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!mo_file_sound(bytes)) return false;
    }
    return true;
}

std::vector<std::string> languages_from_environment(const std::function<std::string(const char*)>& env) {
    std::vector<std::string> out;
    const std::string list = env("LANGUAGE");
    // The last entry has no colon, so its end is the list's size and the next start lies past it,
    // which ends the loop. Empty entries are skipped: "de::fr" gives "de" and "fr".
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t colon = std::min(list.find(':', start), list.size());
        if (colon > start) out.push_back(list.substr(start, colon - start));
        start = colon + 1;
    }
    // Only the first of these that is not empty counts, so LC_ALL hides the other two.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string value = env(name);
        if (value.empty()) continue;
        out.push_back(value);
        break;
    }
    return out;
}

std::vector<std::string> languages_from_environment() {
    return languages_from_environment([](const char* name) {
        const char* v = std::getenv(name);
        return std::string(v == nullptr ? "" : v);
    });
}

}  // namespace trevlo
