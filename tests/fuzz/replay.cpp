// Runs a fuzz target's LLVMFuzzerTestOneInput once on each file named, or on
// each regular file of a folder named, as libFuzzer does when it is given
// files; for builds without libFuzzer (GCC, the sanitizer build), so that
// CTest puts every seed through the target in every build. A finding aborts,
// as under libFuzzer. Exit status 0 when every input ran, 1 when an input
// cannot be read or there is none.
//   replay FILE|FOLDER...
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        if (fs::is_directory(argv[i], ec)) {
            std::vector<fs::path> in_folder;
            for (const fs::directory_entry& e : fs::directory_iterator(argv[i], ec))
                if (e.is_regular_file()) in_folder.push_back(e.path());
            std::sort(in_folder.begin(), in_folder.end());
            inputs.insert(inputs.end(), in_folder.begin(), in_folder.end());
        } else {
            inputs.emplace_back(argv[i]);
        }
    }
    if (inputs.empty()) {
        std::cerr << "replay: no input; usage: replay FILE|FOLDER...\n";
        return 1;
    }
    // Every input is read first: the target's initialisation may silence
    // standard error.
    std::vector<std::string> contents;
    for (const fs::path& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::cerr << "replay: cannot open " << path.string() << "\n";
            return 1;
        }
        contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            std::cerr << "replay: cannot read " << path.string() << "\n";
            return 1;
        }
    }
    LLVMFuzzerInitialize(&argc, &argv);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        std::cout << "Running " << inputs[i].string() << " (" << contents[i].size() << " bytes)\n" << std::flush;
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(contents[i].data()), contents[i].size());
    }
    std::cout << "Ran " << inputs.size() << " inputs\n";
    return 0;
}
