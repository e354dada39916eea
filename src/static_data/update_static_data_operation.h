#pragma once

#include "engine/json.h"
#include "engine/promise.h"
#include "static_data/raw_static_data_answer.h"

#include <cstdint>
#include <memory>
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

// What the data update needs of the request service: it sends an operation and resolves with the answer's content,
// read once by the service's answer record (the answer is not JSON; a text that does not read as the layout
// resolves with LayoutError set). The network subsystem implements it; tests replay recorded answers.
class StaticDataRequestService {
public:
    virtual ~StaticDataRequestService() = default;
    // Resolved once the service can send (from the start, for the real service).
    virtual engine::Promise<void> OnConnect() = 0;
    virtual engine::Promise<std::shared_ptr<const RawStaticDataAnswer>>
    RequestFiles(const UpdateStaticDataOperation& operation, bool need_lock) = 0;
};

// The data update's server request. It is filled at construction, with the versions of that moment.
class UpdateStaticDataOperation {
public:
    UpdateStaticDataOperation(const FileVersionsByGroup& store, const std::vector<std::string>& file_names);

    const StaticDataRequest& Request() const { return m_request; }

private:
    StaticDataRequest m_request;
};

} // namespace static_data
