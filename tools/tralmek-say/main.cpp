// tralmek-say: the command-line window into the engine.
#include <cstdio>

#include "tralmek.h"

int main() {
    std::printf("Tralmek %s\n", tralmek_get_version());
    std::printf("This build cannot speak yet: no voice is available.\n");
    return 0;
}
