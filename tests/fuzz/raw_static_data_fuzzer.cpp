// The data update's "getrawfiles" answer layout, with its lengths counted in each unit the server may use.
#include "fuzz_support.h"
#include "static_data/raw_static_data_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::QuietEngine quiet("raw_static_data_fuzzer");
    const std::string_view text = fuzz::Text(data, size);
    for (const auto unit : {static_data::RawLengthUnit::Utf16, static_data::RawLengthUnit::CodePoints,
                            static_data::RawLengthUnit::Bytes}) {
        const auto answer = static_data::RawStaticDataAnswer::Read(text, unit);
        // A layout error leaves nothing to store.
        if (answer.LayoutError && !answer.Files.empty()) {
            __builtin_trap();
        }
    }
    return 0;
}
