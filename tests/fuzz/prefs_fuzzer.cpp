// The preferences file as the store opens it; whatever it held, a value set afterwards is saved and read back.
#include "engine/prefs.h"
#include "fuzz_support.h"

#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::QuietEngine quiet("prefs_fuzzer");
    const auto folder = quiet.root / "prefs";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto path = folder / "prefs.json";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    const auto quiet_log = [](const std::string&) {};
    {
        engine::Prefs prefs(path, quiet_log);
        static_cast<void>(prefs.GetString("preferred_language"));
        static_cast<void>(prefs.GetInt("music", 1));
        prefs.SetInt64("fuzz_marker", 42);
        if (!prefs.Save()) {
            __builtin_trap();
        }
    }
    if (engine::Prefs(path, quiet_log).GetInt64("fuzz_marker") != 42) {
        __builtin_trap();
    }
    return 0;
}
