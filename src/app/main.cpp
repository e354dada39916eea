#include <CLI/CLI.hpp>
#include <fmt/core.h>

int main(int argc, char** argv) {
    CLI::App app{"brantholm: the game client, headless"};
    int ticks = 180;
    app.add_option("--ticks", ticks, "frames to run")->check(CLI::NonNegativeNumber);
    CLI11_PARSE(app, argc, argv);
    fmt::print("brantholm: ran {} frames\n", ticks);
    return 0;
}
