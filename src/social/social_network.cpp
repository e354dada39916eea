/*
 * Holds the single adapter of the network the game runs under and passes requests and questions on
 * to it. The network code and the current component sit in process-wide slots that the static
 * queries read, while the adapter and the default services belong to one component. Awake
 * publishes the component and attaches its page; Init settles the code, frees the old adapter and
 * has the factory create the next. Free drops only the adapter, whereas OnDestroy and the
 * destructor also give up the page and the slot.
 */
#include "social/social_network.h"

#include "core/game_logger.h"
#include "foundation/utils_timing.h"
#include "social/adapters/abstract_social_adapter.h"
#include "social/adapters/local_adapter.h"
#include "social/social_adapter_factory.h"
#include "social/web/external_interface.h"

namespace social {
namespace {

std::string& NetworkSlot() {
    static std::string code = SocialNetwork::AND_RU;
    return code;
}

SocialNetwork*& CurrentSlot() {
    static SocialNetwork* current = nullptr;
    return current;
}

} // namespace

SocialNetwork::SocialNetwork(std::optional<engine::json::Json> frame_vars) : m_frame_vars(std::move(frame_vars)) {
    // These pointers lead into this very object, so they hold only while it stays at its address.
    m_sdk.page = &m_default_page;
    m_sdk.screen = &m_default_screen;
    m_sdk.vk_login = &m_default_vk_login;
    m_sdk.vk_tokens = &m_default_vk_tokens;
    m_sdk.google = &m_default_google;
    m_sdk.apple = &m_default_apple;
    m_sdk.windows_sign_in = &m_default_windows_sign_in;
    m_sdk.protected_storage = &m_default_protected_storage;
}

SocialNetwork::~SocialNetwork() {
    *m_alive = false;
    // The adapter has to go here: members are destroyed in reverse order of declaration, so
    // m_adapter would otherwise outlive the default services it borrows.
    if (m_adapter) {
        m_adapter->Free();
        m_adapter.reset();
    }
    // Detaching calls the page once more, so it must happen while the page still exists. A page
    // that another component attached is left in place.
    if (ExternalInterface::Page() == m_sdk.page) {
        ExternalInterface::SetPage(nullptr);
    }
    if (CurrentSlot() == this) {
        CurrentSlot() = nullptr;
    }
}

void SocialNetwork::Awake() {
    CurrentSlot() = this;
    ExternalInterface::SetPage(m_sdk.page);
}

void SocialNetwork::OnDestroy() {
    Free();
    if (ExternalInterface::Page() == m_sdk.page) {
        ExternalInterface::SetPage(nullptr);
    }
    if (CurrentSlot() == this) {
        CurrentSlot() = nullptr;
    }
}

const std::string& SocialNetwork::Network() {
    return NetworkSlot();
}

void SocialNetwork::SetNetwork(std::string code) {
    NetworkSlot() = std::move(code);
}

SocialNetwork* SocialNetwork::Current() {
    return CurrentSlot();
}

bool SocialNetwork::NeedCustomWebIap() {
    return Network() == YANDEX;
}

bool SocialNetwork::IsFacebook() {
    return Network() == FACEBOOK || Network() == FACEBOOK_2;
}

// The adapter's type decides, not the code. The cast turns a null adapter into null, so a root
// before Init gives false.
bool SocialNetwork::IsLocal() {
    SocialNetwork* current = Current();
    return current != nullptr && dynamic_cast<LocalAdapter*>(current->Adapter()) != nullptr;
}

bool SocialNetwork::IsSocialAdvAvailable() {
    const std::string& code = Network();
    return IsLocal() || code == ODNOKLASSNIKI || code == VKONTAKTE || code == PLINGA || code == YANDEX;
}

bool SocialNetwork::IsDirectGames() {
    SocialNetwork* current = Current();
    return current != nullptr && current->Adapter() != nullptr && current->Adapter()->IsDirectGames();
}

bool SocialNetwork::IsMobile() const {
    return m_adapter != nullptr && m_adapter->IsMobile();
}

void SocialNetwork::SetSdk(SocialSdk sdk) {
    // Read before m_sdk is replaced; afterwards the comparison would be with the new page and the
    // bridge would stay on the old one.
    const bool attached = ExternalInterface::Page() == m_sdk.page;
    m_sdk = std::move(sdk);
    if (attached) {
        ExternalInterface::SetPage(m_sdk.page);
    }
}

// Frame variables with "sn" set to "vk" switch the process to "vk" and create that adapter.
// Variables without a text "sn" leave the code as it was and create none. With no variables at
// all, the current code is used, "and_ru" at first.
void SocialNetwork::Init(const std::string& locale, const std::optional<engine::json::Json>& iframe_vars,
                         SocialAdapterParams::InitCallbackFn on_init_callback) {
    SocialAdapterParams params;
    params.Network = this;
    params.Sdk = m_sdk;
    params.AddLocale(locale);
    bool has_code = true;
    if (iframe_vars) {
        params.AddIframeVars(iframe_vars);
        const engine::json::Json* sn = engine::json::Find(*iframe_vars, "sn");
        if (sn != nullptr && sn->is_string()) {
            SetNetwork(sn->get<std::string>());
        } else {
            has_code = false;
        }
    }
    params.AddInitCallBack(std::move(on_init_callback));
    if (m_adapter) {
        m_adapter->Free();
        m_adapter.reset();
    }
    if (has_code) {
        m_adapter = SocialAdapterFactory::Create(Network(), &params);
    } else {
        core::GameLogger::warning("No adapter for sn (the frame variables name none)");
    }
    if (!m_adapter && params.InitCallback) {
        // The start-up chain waits for this; without an adapter it goes on without social features.
        std::weak_ptr<bool> alive = m_alive;
        // Waiting a frame lets Init return before the callback runs. If the component is destroyed
        // in between, the flag is false or gone and the callback is skipped.
        foundation::Utils::NextFrame().Done([alive, callback = params.InitCallback] {
            auto flag = alive.lock();
            if (flag && *flag) {
                callback(nullptr);
            }
        });
    }
}

void SocialNetwork::Init(const std::string& locale, std::function<void()> on_ready) {
    // The adapter argument is dropped, so on_ready also runs when no adapter exists.
    Init(locale, m_frame_vars, [on_ready = std::move(on_ready)](AbstractSocialAdapter*) {
        if (on_ready) {
            on_ready();
        }
    });
}

engine::Promise<engine::json::Json> SocialNetwork::Request(const ISocialAction& action) {
    if (!m_adapter) {
        return engine::Promise<engine::json::Json>::Rejected(
            engine::Error("SocialNetwork", "no social adapter for " + Network()));
    }
    return m_adapter->Request(action);
}

void SocialNetwork::Free() {
    if (m_adapter) {
        m_adapter->Free();
        m_adapter.reset();
    }
}

bool SocialNetwork::IsLoggedIn() const {
    return m_adapter != nullptr && m_adapter->IsLoggedIn().Value();
}

std::optional<std::string> SocialNetwork::ProfileCurrency() const {
    // Reads the cache only and starts no query. A cached profile whose currency was not set
    // reports the default "USD", not none.
    const SocialProfile* profile = m_adapter != nullptr ? m_adapter->GetProfileCached() : nullptr;
    if (profile == nullptr) {
        return std::nullopt;
    }
    return profile->Currency;
}

} // namespace social
