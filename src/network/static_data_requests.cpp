/*
 * Passes the static data's connect and file requests on to the query manager and reduces each file
 * answer to its content.
 */
#include "network/static_data_requests.h"

#include "network/operations/update_static_data_operation.h"
#include "network/query_manager.h"

#include <memory>
#include <vector>

namespace network {

engine::Promise<void> StaticDataRequests::OnConnect() {
    return m_queries.OnConnect();
}

engine::Promise<std::shared_ptr<const static_data::RawStaticDataAnswer>>
StaticDataRequests::RequestFiles(const static_data::UpdateStaticDataOperation& operation, bool need_lock) {
    // The two layers use different request types, so name and version are carried over file by
    // file, in the same order; an empty list still makes a request.
    std::vector<FileWithVersion> files;
    files.reserve(operation.Request().Files.size());
    for (const auto& file : operation.Request().Files) {
        files.push_back({file.Name, file.Ver});
    }
    return m_queries.RequestPromise(std::make_shared<UpdateStaticDataOperation>(std::move(files)), need_lock)
        .Then([](const std::shared_ptr<const StaticDataResponse>& answer) {
            // Shares the answer record's ownership: the files are not copied.
            return std::shared_ptr<const static_data::RawStaticDataAnswer>(answer, &answer->Content);
        });
}

} // namespace network
