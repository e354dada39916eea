#pragma once

#include "engine/json.h"
#include "engine/promise.h"
#include "static_data/raw_static_data_answer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace static_data {

class FileVersionsByGroup;

// A data file and the version the client has.
struct FileWithVersion {
    std::string Name;
    std::int64_t Ver = 0;
};

// The "getrawfiles" request: the versions of every data file, in reading order. The request service adds the
// common request keys.
struct StaticDataRequest {
    static constexpr std::string_view ACTION = "getrawfiles";

    std::vector<FileWithVersion> Files;

    // {"action": "getrawfiles", "files": [{"name": ..., "ver": ...}, ...]}
    engine::json::Json ToJson() const;
};

class UpdateStaticDataOperation;

// What the data update needs of the request service: it sends an operation and resolves with the raw answer
// text (the answer is not JSON). The network subsystem implements it; tests replay recorded answers.
class StaticDataRequestService {
public:
    virtual ~StaticDataRequestService() = default;
    // Resolved once the service can send (from the start, for the real service).
    virtual engine::Promise<void> OnConnect() = 0;
    virtual engine::Promise<std::string> RequestRaw(const UpdateStaticDataOperation& operation, bool need_lock) = 0;
};

// The data update's server operation. The request is filled at construction, with the versions of that moment.
class UpdateStaticDataOperation {
public:
    UpdateStaticDataOperation(const FileVersionsByGroup& store, const std::vector<std::string>& file_names);

    const StaticDataRequest& Request() const { return m_request; }
    const RawStaticDataAnswer& Response() const { return m_response; }
    // Parses the raw answer text; throws RawAnswerError for a malformed one.
    void OnParsed(std::string_view text, RawLengthUnit unit = RawLengthUnit::Utf16);

private:
    StaticDataRequest m_request;
    RawStaticDataAnswer m_response;
};

} // namespace static_data
