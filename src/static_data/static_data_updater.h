#pragma once

#include "engine/promise.h"

namespace static_data {

class FileVersionsByGroup;
class StaticDataRequestService;

// Asks the server for the data files newer than ours and stores what it sends in group 0 with the versions, so the
// loading that follows reads them. Whatever the server sends for a known data file is stored; a block for a name
// that is no data file is skipped. An answer whose text does not read as the layout stores nothing and still
// resolves, so the loading uses the copies on hand; a failed request rejects (the request service shows its
// window).
class StaticDataUpdater {
public:
    StaticDataUpdater(StaticDataRequestService& requests, FileVersionsByGroup& store);

    engine::Promise<void> Update();

private:
    StaticDataRequestService& m_requests;
    FileVersionsByGroup& m_store;
};

} // namespace static_data
