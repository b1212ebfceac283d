// Writes the starter project folder: the pictures, palettes, blend tables, sounds, music and
// System.ini that a new project starts from, and its template data below default\.
// Usage: make_starter <output folder> <font file>
#include "starter.h"

#include <cstdio>

namespace starter {
// The template data (default\) is written through the project's data model, which this tool
// does not link yet: the database, system data, common palette, project options, variable
// names, world map and stages come here.
bool WriteDefaultData(const std::string&) { return false; }
}  // namespace starter

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: make_starter <output folder> <font file>\n");
        return 2;
    }
    std::string out = argv[1];
    starter::WriteAssets(out, argv[2]);
    starter::WriteSystemIni(out);
    starter::WriteDefaultData(out);
    return 0;
}
