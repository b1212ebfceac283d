// Writes the starter project folder: the pictures, palettes, blend tables, sounds, music and
// System.ini that a new project starts from, its template data below default\ and the editor's
// configuration below e_data\.
// Usage: make_starter <output folder> <font file>
#include "starter.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: make_starter <output folder> <font file>\n");
        return 2;
    }
    std::string out = argv[1];
    starter::WriteAssets(out, argv[2]);
    starter::WriteSystemIni(out);
    // A failed writer has said why; the build stops rather than ship a half-written template.
    if (!starter::WriteDefaultData(out)) {
        fprintf(stderr, "make_starter: the template data below default\\ is incomplete\n");
        return 1;
    }
    if (!starter::WriteEditConfig(out)) return 1;
    return 0;
}
