#pragma once

#include <cstdint>

namespace core {

// The logger's number of saved log files to keep. The balance settings change it when they are read; the root
// connects the logger behind this so the settings do not depend on how the logger stores it.
class ILogFileLimit {
public:
    virtual ~ILogFileLimit() = default;
    virtual std::int32_t GetMaxLogs() const = 0;
    virtual void SetMaxLogs(std::int32_t max_logs) = 0;
};

} // namespace core
