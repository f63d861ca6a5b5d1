// Loads one library the way the programs load theirs and ends. A program runs it on a library
// before loading that library itself: a damaged file can end the process that loads it inside
// the system's loader, and then only this one ends, and the program refuses the library.
//   verko_library_probe <absolute path of the library>
// Exit status 0 when the library loads; otherwise nonzero with the loader's reason on stderr.
#include <dlfcn.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: verko_library_probe <library>\n", stderr);
        return 2;
    }
    if (!dlopen(argv[1], RTLD_NOW | RTLD_LOCAL)) {
        const char* why = dlerror();
        std::fputs(why ? why : "no reason given", stderr);
        return 1;
    }
    return 0;
}
