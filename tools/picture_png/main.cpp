// picture-png: one of the game's pictures drawn as a square PNG by the desktop's rasteriser,
// for the browser build's home-screen icons.
//   picture-png PICTURE.json SIZE OUT.png

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "backends/raster/picture_raster.h"
#include "engine/render/picture_library.h"

// Reads the picture file, parses it as JSON into a Picture, draws it at SIZE by SIZE pixels and
// writes the PNG. Bad arguments end with exit code 2, and a file that cannot be read, parsed or
// written ends with 1.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: picture-png PICTURE.json SIZE OUT.png\n", stderr);
        return 2;
    }
    const std::string source = argv[1], out = argv[3];
    const int size = std::atoi(argv[2]);
    // Text that does not start with a number becomes 0 in atoi and is refused here too.
    if (size <= 0 || size > 4096) {
        std::fprintf(stderr, "picture-png: the size '%s' is not 1 to 4096 pixels\n", argv[2]);
        return 2;
    }
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "picture-png: cannot read '%s'\n", source.c_str());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off, so bad text gives a discarded value, which is tested
    // before parsePicture is called.
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    tn::Picture picture;
    std::string error;
    if (doc.is_discarded()) error = "not JSON";
    if (error.empty() && !tn::parsePicture(doc, picture, error))
        error = error.empty() ? "bad picture" : error;
    if (!error.empty()) {
        std::fprintf(stderr, "picture-png: %s: %s\n", source.c_str(), error.c_str());
        return 1;
    }
    if (!tn::rasterizePicture(picture, size, size).writePng(out, error)) {
        std::fprintf(stderr, "picture-png: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
