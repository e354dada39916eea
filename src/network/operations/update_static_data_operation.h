#pragma once

#include "network/base_api_operation.h"
#include "network/file_with_version.h"
#include "network/operations/static_data_response.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace network {

// The request of "getrawfiles": every data file with the version held.
class StaticDataRequest : public ApiRequest<StaticDataRequest> {
public:
    StaticDataRequest(std::vector<FileWithVersion> file_versions, int64_t group)
        : JsonRequest("getrawfiles"), files(std::move(file_versions)) {
        Group = group;
    }

    std::vector<FileWithVersion> files;

    static const engine::json::Fields<StaticDataRequest>& JsonFields() {
        static const engine::json::Fields<StaticDataRequest> fields = [] {
            engine::json::Fields<StaticDataRequest> f;
            AddFields(f);
            f.Field("files", &StaticDataRequest::files);
            return f;
        }();
        return fields;
    }
};

// Downloads the data files newer than those held; sent without the input lock.
class UpdateStaticDataOperation : public BaseApiOperation<StaticDataRequest, StaticDataResponse> {
public:
    using Request = StaticDataRequest;
    using Response = StaticDataResponse;
    static constexpr const char* ACTION = "getrawfiles";
    // The whole data set may come in one answer.
    static constexpr std::size_t MAX_RESPONSE_BYTES = std::size_t{32} * 1024 * 1024;

    explicit UpdateStaticDataOperation(std::vector<FileWithVersion> files, int64_t group = 0) {
        SetRequestObject(std::make_shared<StaticDataRequest>(std::move(files), group));
    }
    const char* ClassName() const override { return "UpdateStaticDataOperation"; }
    std::size_t MaxResponseBytes() const override { return MAX_RESPONSE_BYTES; }
};

} // namespace network
