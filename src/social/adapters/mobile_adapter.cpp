/*
 * Forwards log-in, profile, friends and sharing to one child adapter at a time and keeps a log-in
 * flag for whichever child is current. The child is picked at construction from the code stored
 * under AdapterKey, and ChangeAdapter can swap it later. Each child is built with a reference to
 * this object, whose OnLogin and OnLogout update the flag and the stored code together. A replaced
 * child is freed at once but stays allocated until this object is destroyed.
 */
#include "social/adapters/mobile_adapter.h"

#include "engine/prefs.h"
#include "social/adapters/child_adapters.h"

namespace social {

MobileAdapter::MobileAdapter(SocialAdapterParams parameters)
    : AbstractSocialAdapter("MobileAdapter", std::nullopt, std::move(parameters)) {
    CreateAdapter();
}

MobileAdapter::~MobileAdapter() = default;

engine::ReactiveProperty<bool>& MobileAdapter::IS_LOGGED() {
    // Built on the first call and shared by the whole process, so a new MobileAdapter starts with
    // the value the previous one left.
    static engine::ReactiveProperty<bool> logged{false};
    return logged;
}

void MobileAdapter::CreateAdapter() {
    engine::Prefs* prefs = SocialPrefs();
    const std::string saved = prefs != nullptr ? prefs->GetString(AdapterKey, "") : std::string();
    if (saved == "mscode") {
        m_child = CodeMobileAdapter::OfSaved(_params, *this);
    } else if (saved == "gsi") {
        m_child = GSIMobileAdapter::OfSaved(_params, *this);
        // The entry is read again after OfSaved, so the flag is raised only if the store still
        // names this child once it is built.
        engine::Prefs* now = SocialPrefs();
        if (now != nullptr && now->GetString(AdapterKey, "") == m_child->SN()) {
            IS_LOGGED().SetValue(true);
        }
    } else {
        m_child = std::make_unique<VKMobileAdapter>(_params, *this);
    }
}

std::optional<std::string> MobileAdapter::AccessToken() const {
    return m_child ? m_child->AccessToken() : std::nullopt;
}

std::string MobileAdapter::SN() const {
    return m_child ? m_child->SN() : _sn;
}

engine::Promise<void> MobileAdapter::Login() {
    return m_child ? m_child->Login() : engine::Promise<void>::Rejected(engine::Error("Login", "no child adapter"));
}

void MobileAdapter::Logout() {
    if (m_child) {
        m_child->Logout();
    }
}

ProfilesPromise MobileAdapter::GetFriends(int cur_page) {
    return m_child ? m_child->GetFriends(cur_page) : ProfilesPromise::Resolved({});
}

ProfilesPromise MobileAdapter::GetAppFriends() {
    return m_child ? m_child->GetAppFriends() : ProfilesPromise::Resolved({});
}

engine::Promise<SocialProfile> MobileAdapter::GetProfile() {
    return m_child ? m_child->GetProfile() : engine::Promise<SocialProfile>::Resolved(SocialProfile{});
}

engine::Promise<void> MobileAdapter::Share(const std::string& link) {
    return m_child ? m_child->Share(link) : AbstractSocialAdapter::Share(link);
}

// The caller has already built the new child when this runs, so its constructor finishes before
// the old child is freed. Moving the old one to m_retired keeps the last assignment from
// destroying it.
void MobileAdapter::ReplaceChild(std::unique_ptr<AbstractSocialAdapter> child) {
    if (m_child) {
        m_child->Free();
        m_retired.push_back(std::move(m_child));
    }
    m_child = std::move(child);
}

engine::Promise<AbstractSocialAdapter*> MobileAdapter::ChangeAdapter(const std::string& sn) {
    engine::Promise<AbstractSocialAdapter*> promise;
    // Must be set before a child is built from _params: for a new child, this callback is what
    // resolves the returned promise.
    _params.InitCallback = [promise](AbstractSocialAdapter* adapter) { promise.Resolve(adapter); };
    Log("change adapter to " + sn);
    if (sn == "vk" || sn == "apple" || sn == "gsi") {
        if (m_child && m_child->SN() == sn) {
            promise.Resolve(m_child.get());
            return promise;
        }
        if (sn == "vk") {
            ReplaceChild(std::make_unique<VKMobileAdapter>(_params, *this));
        } else if (sn == "apple") {
            ReplaceChild(std::make_unique<AppleMobileAdapter>(_params, *this));
        } else {
            ReplaceChild(std::make_unique<GSIMobileAdapter>(_params, *this));
        }
        return promise;
    }
    if (sn == "ok" || sn == "mm") {
        // One child with the code "mscode" serves both "ok" and "mm", so it is returned as it is
        // for either.
        if (m_child && m_child->SN() == "mscode") {
            promise.Resolve(m_child.get());
            return promise;
        }
        ReplaceChild(std::make_unique<CodeMobileAdapter>(_params, *this, sn));
        return promise;
    }
    promise.Reject(engine::Error("ChangeAdapter", "no child adapter for " + sn));
    return promise;
}

void MobileAdapter::Free() {
    if (m_child) {
        m_child->Free();
    }
    // ReplaceChild has already called Free on these, so a child's Free must bear a second call.
    for (auto& retired : m_retired) {
        retired->Free();
    }
    AbstractSocialAdapter::Free();
}

void MobileAdapter::OnLogin(AbstractSocialAdapter& adapter) {
    IS_LOGGED().SetValue(true);
    if (engine::Prefs* prefs = SocialPrefs()) {
        prefs->SetString(AdapterKey, adapter.SN());
        prefs->Save();
    }
}

void MobileAdapter::OnLogout(AbstractSocialAdapter& adapter) {
    (void)adapter;
    IS_LOGGED().SetValue(false);
    if (engine::Prefs* prefs = SocialPrefs()) {
        // With the entry gone, the next start takes the last branch of CreateAdapter and builds
        // the VK child.
        prefs->DeleteKey(AdapterKey);
        prefs->Save();
    }
}

void MobileAdapter::CheckLogged(AbstractSocialAdapter& adapter) {
    engine::Prefs* prefs = SocialPrefs();
    // With "gsi" stored, a "vk" adapter sets the flag to false, and so does a missing store.
    IS_LOGGED().SetValue(prefs != nullptr && prefs->GetString(AdapterKey, "") == adapter.SN());
}

} // namespace social
