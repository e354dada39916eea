#pragma once

#include "engine/engine.h"
#include "engine/promise.h"
#include "static_data/file_resources_loader.h"
#include "static_data/static_data.h"
#include "static_data/static_data_file_name.h"
#include "static_data/static_data_parser.h"

namespace bench {

// Reads every table the engine's resources hold under "Static/" (the sample data and any overrides registered
// before) into data; false when the data did not load.
inline bool LoadStaticData(engine::Engine& e, static_data::StaticData& data) {
    static_data::FileResourcesLoader loader(*e.Files(), e.GetResources());
    static_data::StaticDataParser parser(
        static_data::StaticDataFileName::ALL(), loader.NoGroup(), [] { return 0.0; },
        [] { return engine::Promise<void>::Resolved(); });
    return data.GetStaticData(parser).IsResolved();
}

} // namespace bench
