#pragma once

#include "social/social_adapter_params.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace social {

class AbstractSocialAdapter;

// Builds the one adapter that serves a network code.
class SocialAdapterFactory {
public:
    using Creator = std::function<std::unique_ptr<AbstractSocialAdapter>(SocialAdapterParams)>;

    // Code to adapter, built anew on each call (a later row with the same code replaces the earlier one).
    static std::map<std::string, Creator> CREATORS();
    // The adapter of the code ("local" whenever the frame variables hold "isLocal" = true); none, with the warning
    // "No adapter for sn " + sn, when the code has none. Throws std::invalid_argument("No arguments") without
    // parameters.
    static std::unique_ptr<AbstractSocialAdapter> Create(const std::string& sn, const SocialAdapterParams* parameters);
};

} // namespace social
