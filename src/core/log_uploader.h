#pragma once

#include <optional>
#include <string>

namespace core {

// Which endpoint an upload goes to; the numbers are what the request service sends.
enum class LogUploadKind {
    Common = 0, // "gamelog.php": the whole log, asked for by the server or the player
    Crash = 1,  // "crash_log.php": sent when an error is captured
};

// The part of the request service the logger uploads through. The network layer implements it; the logger only
// hands over text and never learns how (or whether) it arrived.
class ILogUploader {
public:
    virtual ~ILogUploader() = default;

    // Compresses the text and posts it with the player's identity; sends nothing for an empty text. The result is
    // not reported back.
    virtual void SendLog(LogUploadKind kind, const std::string& text, const std::optional<std::string>& name) = 0;
};

} // namespace core
