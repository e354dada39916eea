#pragma once

#include "engine/async_operation.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A further catalog being loaded: it finishes over frames, then has either succeeded or failed
// with a reason.
class CatalogLoadOperation : public AsyncOperation {
public:
    bool Succeeded() const { return IsDone() && m_error.empty(); }
    // Why the load failed; empty while it runs and after a success.
    const std::string& Error() const { return m_error; }

    // For catalog implementations. Reports after the end are ignored.
    void ReportProgress(float progress);
    void Succeed();
    // An empty reason still marks a failure, as "unknown error".
    void Fail(std::string error);

private:
    std::string m_error;
};

// Finds downloadable content by address. The headless client ships everything built in, so its default
// catalog knows nothing and callers fall back to the built-in assets.
class ContentCatalog {
public:
    virtual ~ContentCatalog() = default;
    // On success writes where the content is (resolved_path may be null when only presence matters).
    virtual bool Locate(std::string_view address, std::string* resolved_path) const = 0;
    // The keys of every catalog loaded so far.
    virtual std::vector<std::string> Keys() const = 0;

    // Starts loading a further catalog from its address (a download address, or a path under
    // RuntimePath()). Once it has succeeded, its keys are among Keys() and Locate finds them.
    // Without catalog support the load fails at once.
    virtual std::shared_ptr<CatalogLoadOperation> LoadCatalog(std::string_view address);
    // Where the catalogs built with the game lie; empty when it has none.
    virtual std::string RuntimePath() const { return {}; }
    // Called by the engine at the start of every frame, so that loads move on.
    virtual void AdvanceFrame() {}
};

class DefaultContentCatalog : public ContentCatalog {
public:
    bool Locate(std::string_view /*address*/, std::string* /*resolved_path*/) const override { return false; }
    std::vector<std::string> Keys() const override { return {}; }
};

} // namespace engine
