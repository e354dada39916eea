#pragma once

#include "core/log_uploader.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

// Records every upload the logger hands over; an optional action runs inside SendLog, as the request service's
// own logging would.
class FakeLogUploader : public core::ILogUploader {
public:
    struct Upload {
        core::LogUploadKind kind;
        std::string text;
        std::optional<std::string> name;
    };

    void SendLog(core::LogUploadKind kind, const std::string& text, const std::optional<std::string>& name) override {
        uploads.push_back(Upload{kind, text, name});
        if (on_send) {
            on_send();
        }
    }

    std::vector<Upload> uploads;
    std::function<void()> on_send;
};

} // namespace test_support
