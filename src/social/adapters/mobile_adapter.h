#pragma once

#include "engine/reactive_property.h"
#include "social/adapters/abstract_social_adapter.h"

#include <memory>
#include <string>

namespace social {

// The owner of child adapters.
class IMultiAdapter {
public:
    virtual ~IMultiAdapter() = default;
    virtual void OnLogin(AbstractSocialAdapter& adapter) = 0;
    virtual void OnLogout(AbstractSocialAdapter& adapter) = 0;
};

// The adapter of phone builds: one child adapter (VK, Google, Apple or the OK/Mail.ru code log-in) serves log-in,
// profile, friends and sharing; the child last logged in is remembered under "adapter" and restored at start.
class MobileAdapter : public AbstractSocialAdapter, public IMultiAdapter {
public:
    static constexpr const char* AdapterKey = "adapter";

    explicit MobileAdapter(SocialAdapterParams parameters);
    ~MobileAdapter() override;

    // The log-in state of whichever child is current; process-wide.
    static engine::ReactiveProperty<bool>& IS_LOGGED();

    std::optional<std::string> AccessToken() const override;
    std::string SN() const override;
    engine::ReactiveProperty<bool>& IsLoggedIn() override { return IS_LOGGED(); }
    engine::Promise<void> Login() override;
    void Logout() override;
    ProfilesPromise GetFriends(int cur_page) override;
    ProfilesPromise GetAppFriends() override;
    engine::Promise<SocialProfile> GetProfile() override;
    // Rejects for a code that has no child adapter.
    engine::Promise<AbstractSocialAdapter*> ChangeAdapter(const std::string& sn) override;
    engine::Promise<void> Share(const std::string& link) override;
    bool IsMobile() const override { return true; }
    void Free() override;

    void OnLogin(AbstractSocialAdapter& adapter) override;
    void OnLogout(AbstractSocialAdapter& adapter) override;
    void CheckLogged(AbstractSocialAdapter& adapter);

    AbstractSocialAdapter* ChildAdapter() const { return m_child.get(); }

private:
    void CreateAdapter();
    void ReplaceChild(std::unique_ptr<AbstractSocialAdapter> child);

    std::unique_ptr<AbstractSocialAdapter> m_child;
    // Children replaced while one of their callbacks may still be on the stack; freed with this adapter.
    std::vector<std::unique_ptr<AbstractSocialAdapter>> m_retired;
};

} // namespace social
