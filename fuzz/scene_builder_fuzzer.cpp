// The scene and template builder on any file: the input is both the scene "Fuzz" and the
// template "Fuzz" (so that it may include itself), loaded with the engine's own types. Bad
// content is an error, never a crash, a stack overflow or a build that fills the memory.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "backends/headless/headless_backend.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

namespace {

struct Game {
    std::filesystem::path dir;
    std::unique_ptr<tn::HeadlessBackend> backend;

    Game() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tidynest-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "resources");
        std::ofstream(dir / "scenes" / "Empty.json") << R"({"objects": []})";
        tn::HeadlessOptions o;
        o.assetDir = dir.string();
        o.randomSeed = 1;
        backend = std::make_unique<tn::HeadlessBackend>(o);
    }
    ~Game() {
        backend.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

void writeFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Game game;  // one game for the whole run: making one per input is most of the time
    writeFile(game.dir / "scenes" / "Fuzz.json", data, size);
    writeFile(game.dir / "resources" / "Fuzz.json", data, size);
    tn::World& world = game.backend->world();
    world.resources().clear();
    std::string error;
    if (world.loadSceneNow("Fuzz", &error)) game.backend->stepFrames(1);
    if (tn::SceneObject* made = world.instantiate("Fuzz", nullptr, &error)) made->destroy();
    world.loadSceneNow("Empty", &error);
    world.log().clear();
    return 0;
}
