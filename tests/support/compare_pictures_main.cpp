// trevlo-compare-pictures PICTURE REFERENCE: whether a PNG matches its
// reference within the tolerance of compare_pictures.h. Exit status 0 when
// it does, 1 when it does not (with what differs on standard output), 2 when
// a file cannot be read or the arguments are wrong.
#include <iostream>

#include "support/compare_pictures.h"

int main(int argc, char** argv) {
    using namespace trevlo::test;
    if (argc != 3) {
        std::cerr << "usage: trevlo-compare-pictures PICTURE REFERENCE\n";
        return 2;
    }
    std::optional<Picture> pictures[2];
    for (int i = 0; i < 2; ++i) {
        std::string error;
        pictures[i] = load_picture(argv[i + 1], error);
        if (!pictures[i]) {
            std::cerr << argv[i + 1] << ": " << error << "\n";
            return 2;
        }
    }
    const PictureDifference d = compare_pictures(*pictures[0], *pictures[1]);
    if (d.matches) return 0;
    std::cout << argv[1] << " differs from " << argv[2] << ": " << describe(d, *pictures[0], *pictures[1]) << "\n";
    return 1;
}
