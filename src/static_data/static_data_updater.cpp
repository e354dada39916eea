/*
 * Brings the stored data files up to date in one chain: connect, request the files, store what
 * came, then settle the promise. The outer promise is captured by the callbacks of both stages, so
 * a failure to connect and a failed request reject it alike. The updater and its store must live
 * until then, because the callbacks use them through a plain pointer.
 */
#include "static_data/static_data_updater.h"

#include "core/game_logger.h"
#include "engine/json_fields.h"
#include "static_data/file_resources_loader.h"
#include "static_data/file_versions_by_group.h"
#include "static_data/static_data_file_name.h"
#include "static_data/update_static_data_operation.h"

#include <memory>

namespace static_data {

StaticDataUpdater::StaticDataUpdater(StaticDataRequestService& requests, FileVersionsByGroup& store)
    : m_requests(requests), m_store(store) {}

engine::Promise<void> StaticDataUpdater::Update() {
    engine::Promise<void> result;
    m_requests.OnConnect().Done(
        [this, result] {
            // Built after the connection stands, so the language file asked for is that of the
            // locale at this moment.
            const UpdateStaticDataOperation operation(m_store, StaticDataFileName::ALL());
            m_requests.RequestFiles(operation, false)
                .Done(
                    [this, result](const std::shared_ptr<const RawStaticDataAnswer>& answer) {
                        if (answer == nullptr || answer->LayoutError) {
                            // The request service logged the reason; the files on hand stay.
                            core::GameLogger::warning(
                                "[StaticDataUpdater] Nothing stored: the answer did not read as data files");
                            result.Resolve();
                            return;
                        }
                        for (const auto& [name, file] : answer->Files) {
                            if (!StaticDataFileName::IsKnownFileName(name)) {
                                core::GameLogger::error("[StaticDataUpdater] Skipped file " + name +
                                                        ": it is no data file of the game");
                                continue;
                            }
                            // A block without data leaves the stored copy alone. Data without a
                            // version is saved as version 0.
                            if (file.Data) {
                                m_store.SaveFileWithVersion(name, std::string_view(*file.Data), file.Ver.value_or(0));
                            }
                        }
                        // Written after the files and also when no block carried data, so the
                        // stored model version follows each answer that could be read.
                        m_store.SaveFileWithVersion(FileResourcesLoader::MODEL_DATA_FILE,
                                                    engine::json::Write(answer->ModelData), answer->ModelData.Version);
                        // The message depends on what Resolve returns, so it is tied to this call
                        // settling the promise.
                        if (result.Resolve()) {
                            core::GameLogger::info("[StaticDataUpdater] All files updated");
                        }
                    },
                    [result](const engine::Error& error) { result.Reject(error); });
        },
        [result](const engine::Error& error) { result.Reject(error); });
    return result;
}

} // namespace static_data
