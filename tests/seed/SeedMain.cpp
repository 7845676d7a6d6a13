// velmira-seed URL [FILE]: runs the seed commands of FILE (or standard input) against the content server at
// URL, one a line, and stops at the first the server refuses.

#include "Seeder.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: velmira-seed URL [FILE]\n"
                     "  commands, one a line: player ID PASS FLAG | looks ID N [entered] |\n"
                     "  score VOTER OWNER K POINTS | ask FROM TO | friends A B\n";
        return 2;
    }
    std::ifstream file;
    if (argc == 3) {
        file.open(argv[2]);
        if (!file) {
            std::cerr << "velmira-seed: cannot read " << argv[2] << "\n";
            return 2;
        }
    }
    std::istream& in = argc == 3 ? static_cast<std::istream&>(file) : std::cin;
    velmira::seed::Seeder seeder(argv[1]);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string error;
        if (!seeder.run(line, error)) {
            std::cerr << "velmira-seed: line " << number << ": " << error << "\n";
            return 1;
        }
    }
    return 0;
}
