// One design data file read as each of the game's tables in turn (the table's own reader), then built into the
// static data and checked by the load-time validator, as a load does with a file that reads.
#include "fuzz_support.h"
#include "static_data/static_data_file_name.h"
#include "static_data/static_data_test_env.h"

#include <exception>
#include <map>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::QuietEngine quiet("static_tables_fuzzer");
    const std::string text(fuzz::Text(data, size));
    for (const std::string& name : static_data::StaticDataFileName::GetAllForBuild()) {
        try {
            // The tables not fuzzed are empty, apart from the smallest items and levels a load accepts.
            static_cast<void>(static_data_test::LoadTables({{name, text}}));
        } catch (const std::exception&) {
            // A file that does not read as the table (the load goes on without it), or a table the load refuses (an
            // items table without "Money1", no player levels): the load is rejected with that message.
        }
    }
    return 0;
}
