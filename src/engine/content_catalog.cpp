/*
 * Ends a catalog load exactly once: the first Succeed or Fail decides, and later calls change
 * nothing.
 */
#include "engine/content_catalog.h"

namespace engine {

void CatalogLoadOperation::ReportProgress(float progress) {
    if (IsDone()) {
        return;
    }
    SetProgress(progress < 0.0f ? 0.0f : (progress > 1.0f ? 1.0f : progress));
}

void CatalogLoadOperation::Succeed() {
    if (IsDone()) {
        return;
    }
    MarkDone();
}

void CatalogLoadOperation::Fail(std::string error) {
    if (IsDone()) {
        return;
    }
    // Succeeded() takes an empty error for success, so a blank reason is replaced. The text is set
    // before MarkDone, so a finished load already has it.
    m_error = error.empty() ? "unknown error" : std::move(error);
    MarkDone();
}

std::shared_ptr<CatalogLoadOperation> ContentCatalog::LoadCatalog(std::string_view address) {
    auto load = std::make_shared<CatalogLoadOperation>();
    load->Fail("this build cannot load content catalogs: " + std::string(address));
    return load;
}

} // namespace engine
