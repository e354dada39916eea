/*
 * Maps the members "ver" and "time" to the version record, through a table built once on the first
 * call.
 */
#include "static_data/model_version_data.h"

namespace static_data {

const engine::json::Fields<ModelVersionData>& ModelVersionData::JsonFields() {
    static const auto fields = engine::json::Fields<ModelVersionData>()
                                   .Field("ver", &ModelVersionData::Version)
                                   .Field("time", &ModelVersionData::Time);
    return fields;
}

} // namespace static_data
