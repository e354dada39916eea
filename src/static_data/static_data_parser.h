#pragma once

#include "engine/promise.h"
#include "static_data/static_data_files.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace static_data {

class FileVersionsByGroup;

// Reads the data files in a fixed order as a promise chain that gives the frame back whenever more than
// NEX_TICK_DELTA_TIME seconds of real time have passed since the last yield.
class StaticDataParser {
public:
    static constexpr double NEX_TICK_DELTA_TIME = 0.2;
    // Seconds of real time.
    using RealTime = std::function<double()>;
    // Resolves on the next frame.
    using FrameYield = std::function<engine::Promise<void>()>;

    // By default real time is the engine's clock and the yield is one frame of the engine.
    StaticDataParser(std::vector<std::string> file_names, FileVersionsByGroup& store, RealTime real_time = {},
                     FrameYield yield = {});

    // Rejects (kind "StaticData") when a file step fails, for example when neither the language file nor
    // "lang_en" has a "lang" member.
    engine::Promise<std::shared_ptr<StaticDataResponse>> Parse(std::function<void(float)> progress = {});

    const std::vector<std::string>& FileNames() const { return m_file_names; }

private:
    struct Run;
    void LoadFile(const std::string& name, StaticDataResponse& response);
    // The "lang" object of a language file; none (with the reason in the report) when it has none.
    std::optional<TextTable> LoadTexts(const std::string& name, FileReadReport& report);
    void Step(std::shared_ptr<Run> run, std::size_t index);

    std::vector<std::string> m_file_names;
    FileVersionsByGroup& m_store;
    RealTime m_real_time;
    FrameYield m_yield;
};

} // namespace static_data
