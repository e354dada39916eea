#include "social/social_adapter_factory.h"

#include "core/game_logger.h"
#include "social/adapters/fb_social_adapter.h"
#include "social/adapters/local_adapter.h"
#include "social/adapters/mm_social_adapter.h"
#include "social/adapters/mobile_adapter.h"
#include "social/adapters/ok_social_adapter.h"
#include "social/adapters/vk_social_adapter.h"
#include "social/adapters/wnds_adapter.h"

#include <stdexcept>
#include <vector>

namespace social {

namespace {

template <class A> SocialAdapterFactory::Creator Make() {
    return [](SocialAdapterParams params) -> std::unique_ptr<AbstractSocialAdapter> {
        return std::make_unique<A>(std::move(params));
    };
}

} // namespace

std::map<std::string, SocialAdapterFactory::Creator> SocialAdapterFactory::CREATORS() {
    const std::vector<std::pair<std::string, Creator>> rows = {
        {"vk", Make<VKSocialAdapter>()}, {"ok", Make<OKSocialAdapter>()},
        {"fb", Make<FBSocialAdapter>()}, {"fb_2", Make<FBSocialAdapter>()}, {"mm", Make<MMSocialAdapter>()},
        {"and_amz", Make<MobileAdapter>()}, {"and_hw", Make<MobileAdapter>()}, {"and_ru", Make<MobileAdapter>()},
        {"and_amz", Make<MobileAdapter>()}, {"and_hw", Make<MobileAdapter>()}, {"ios", Make<MobileAdapter>()},
        {"local", Make<LocalAdapter>()}, {"wnds", Make<WNDSAdapter>()},
    };
    std::map<std::string, Creator> table;
    for (const auto& [code, creator] : rows) {
        table[code] = creator;
    }
    return table;
}

std::unique_ptr<AbstractSocialAdapter> SocialAdapterFactory::Create(const std::string& sn,
                                                                    const SocialAdapterParams* parameters) {
    if (parameters == nullptr) {
        throw std::invalid_argument("No arguments");
    }
    std::string code = sn;
    if (const engine::json::Json* local = engine::json::Find(parameters->IframeVars, "isLocal");
        local != nullptr && local->is_boolean() && local->get<bool>()) {
        code = "local";
    }
    std::map<std::string, Creator> table = CREATORS();
    auto found = table.find(code);
    if (found == table.end()) {
        core::GameLogger::warning("No adapter for sn " + sn);
        return nullptr;
    }
    return found->second(*parameters);
}

} // namespace social
