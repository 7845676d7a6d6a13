#include "StoreFactory.h"

#include <cstdio>

int main(int argc, char** argv) {
    std::string url = argc > 1 ? argv[1] : "sqlite:velmira.db";
    std::string error;
    auto store = velmira::StoreFactory::open(url, error);
    if (!store) {
        std::fprintf(stderr, "velmira-server: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
