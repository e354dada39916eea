#pragma once

#include "engine/engine.h"

#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace foundation_test {

// A folder under the system's temp folder with a name no other test run uses; removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        m_path = std::filesystem::temp_directory_path() /
                 ("foundation_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

struct LogLine {
    std::string text;
    engine::LogType type;
};

// An engine of the test's own, current while the test runs, whose log lines are collected instead of printed.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        engine.Log().SetEcho(false);
        engine.Log().Subscribe([this](const std::string& message, const std::string&, engine::LogType type) {
            logs.push_back({message, type});
        });
    }

    // Files and preferences under a fresh temp folder.
    void UseTempFiles() { engine.SetFileRoot(temp.Path()); }

    std::vector<std::string> Lines(engine::LogType type) const {
        std::vector<std::string> lines;
        for (const auto& line : logs) {
            if (line.type == type) {
                lines.push_back(line.text);
            }
        }
        return lines;
    }
    std::vector<std::string> Errors() const { return Lines(engine::LogType::Error); }
    std::vector<std::string> Warnings() const { return Lines(engine::LogType::Warning); }

    // Declared before the engine, so both outlive it.
    TempFolder temp;
    std::vector<LogLine> logs;
    engine::Engine engine;
};

} // namespace foundation_test
