// The registration file "register_data.json" as the current player's record reads it at start; what it read must
// write back and read again unchanged.
#include "fuzz_support.h"
#include "player/register_data_file.h"
#include "player/user_register_data.h"

#include <fstream>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::QuietEngine quiet("register_data_fuzzer");
    // The preferences mirror the file's values: each input starts without those of the one before.
    if (engine::Prefs* prefs = quiet.engine.PlayerPrefs()) {
        prefs->DeleteAll();
    }
    const auto path = quiet.engine.Files()->PersistentPath() / player::UserRegisterData::FILE_NAME;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    fuzz::CurrentPlayer player(quiet.engine);
    const player::RegisterDataFile& read = player.user->RegisterData().DataFile();
    std::vector<std::string> problems;
    if (player::RegisterDataFile::FromJson(read.ToJson(), problems) != read || !problems.empty()) {
        __builtin_trap();
    }
    return 0;
}
