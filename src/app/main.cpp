#include "engine/engine.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <fmt/core.h>

int main(int argc, char** argv) {
    CLI::App app{"brantholm: the game client, headless"};
    int ticks = 180;
    uint64_t seed = 1;
    app.add_option("--ticks", ticks, "frames to run (1/60 s each)")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", seed, "seed of the random source");
    CLI11_PARSE(app, argc, argv);

    engine::Engine engine;
    engine.GetRandom().Seed(seed);
    engine.RunFrames(ticks);

    fmt::print("brantholm: {} frames, {:.2f} s of game time\n", engine.Time().frame_count, engine.Time().time);
    return 0;
}
