#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Finds downloadable content by address. The headless client ships everything built in, so its default
// catalog knows nothing and callers fall back to the built-in assets.
class ContentCatalog {
public:
    virtual ~ContentCatalog() = default;
    // On success writes where the content is (resolved_path may be null when only presence matters).
    virtual bool Locate(std::string_view address, std::string* resolved_path) const = 0;
    virtual std::vector<std::string> Keys() const = 0;
};

class DefaultContentCatalog : public ContentCatalog {
public:
    bool Locate(std::string_view /*address*/, std::string* /*resolved_path*/) const override { return false; }
    std::vector<std::string> Keys() const override { return {}; }
};

} // namespace engine
