#pragma once

#include "engine/promise.h"
#include "static_data/raw_static_data_answer.h"

namespace static_data {

class FileVersionsByGroup;
class StaticDataRequestService;

// Asks the server for the data files newer than ours and stores what it sends in group 0 with the versions, so the
// loading that follows reads them. Whatever the server sends for a known data file is stored; a malformed answer
// rejects (kind "StaticDataUpdate") and stores nothing; a block for a name that is no data file is skipped.
class StaticDataUpdater {
public:
    StaticDataUpdater(StaticDataRequestService& requests, FileVersionsByGroup& store,
                      RawLengthUnit length_unit = RawLengthUnit::Utf16);

    engine::Promise<void> Update();

private:
    StaticDataRequestService& m_requests;
    FileVersionsByGroup& m_store;
    RawLengthUnit m_length_unit;
};

} // namespace static_data
