/*
 * Builds the request that tells the server which version of each data file is on hand. The
 * constructor takes the versions from the store, and ToJson writes them out in the same order.
 */
#include "static_data/update_static_data_operation.h"

#include "static_data/file_versions_by_group.h"

namespace static_data {

engine::json::Json StaticDataRequest::ToJson() const {
    using engine::json::Json;
    // Created as an array up front, so that an empty file list is still written as an array.
    Json files = Json::array();
    for (const auto& file : Files) {
        Json entry = Json::object();
        entry["name"] = file.Name;
        entry["ver"] = file.Ver;
        files.push_back(std::move(entry));
    }
    Json request = Json::object();
    request["action"] = std::string(ACTION);
    request["files"] = std::move(files);
    return request;
}

UpdateStaticDataOperation::UpdateStaticDataOperation(const FileVersionsByGroup& store,
                                                     const std::vector<std::string>& file_names) {
    m_request.Files.reserve(file_names.size());
    for (const auto& name : file_names) {
        m_request.Files.push_back({name, store.GetMax(name)});
    }
}

} // namespace static_data
