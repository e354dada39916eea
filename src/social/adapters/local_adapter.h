#pragma once

#include "social/adapters/abstract_social_adapter.h"

#include <memory>

namespace social {

// Runs without a real network (local and editor runs): always logged in, no friends, every social action answered at
// once with a fixed result; the identity comes from the frame variables.
class LocalAdapter : public AbstractSocialAdapter {
public:
    static constexpr const char* VK_COMMUNITY_PREFIX = "https://vk.com/";

    explicit LocalAdapter(SocialAdapterParams parameters);

    ProfilesPromise GetFriends(int cur_page) override;
    ProfilesPromise GetAppFriends() override;
    engine::Promise<SocialProfile> GetProfile() override;
    ActionResult Invite(const std::string& message, const engine::json::Json& parameters) override;
    std::string Uid() const override;
    bool AppUser() const override;
    std::optional<std::string> CommunityURL() const override;
    std::string FlashVarsReferrer() const override;
    engine::json::Json WallParams() const override;

private:
    std::unique_ptr<SocialProfile> _localProfile;
};

} // namespace social
