#pragma once

#include "engine/promise.h"
#include "static_data/update_static_data_operation.h"

#include <memory>

namespace network {

class QueryManager;

// The request service as the static data's update sees it: the "getrawfiles" request goes through the queue
// like every game action (signed, numbered, with the error windows) and resolves with the content its answer
// record read.
class StaticDataRequests : public static_data::StaticDataRequestService {
public:
    explicit StaticDataRequests(QueryManager& queries) : m_queries(queries) {}

    engine::Promise<void> OnConnect() override;
    engine::Promise<std::shared_ptr<const static_data::RawStaticDataAnswer>>
    RequestFiles(const static_data::UpdateStaticDataOperation& operation, bool need_lock) override;

private:
    QueryManager& m_queries;
};

} // namespace network
