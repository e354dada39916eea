#pragma once

#include "engine/sdk/ad_network_sdk.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
class Texture;
} // namespace engine

namespace mobile {

// A native advert of the ad network behind the few calls its view needs, with placeholder content when there is no
// advert (a build without one, or a test layout).
class NativeAdWrapper {
public:
    static constexpr int BLANK_TEXTURE_SIZE = 128;

    explicit NativeAdWrapper(std::shared_ptr<engine::sdk::INativeAd> native_ad) : m_native_ad(std::move(native_ad)) {}

    // The advert's picture, or a new blank 128 x 128 texture.
    std::shared_ptr<engine::Texture> GetIconTexture() const;
    std::shared_ptr<engine::Texture> GetAdChoicesLogoTexture() const;
    std::string GetHeadlineText() const;
    std::string GetCallToActionText() const;
    std::string GetAdvertiserText() const;
    std::string GetBodyText() const;

    // Tell the advert which object shows that part; nothing without an advert.
    void RegisterIconImageObject(engine::GameObject& object);
    void RegisterAdChoicesLogoObject(engine::GameObject& object);
    void RegisterHeadlineTextObject(engine::GameObject& object);
    void RegisterCallToActionObject(engine::GameObject& object);
    void RegisterBodyTextObject(engine::GameObject& object);
    void RegisterAdvertiserTextObject(engine::GameObject& object);

private:
    void Register(const char* part, engine::GameObject& object);

    std::shared_ptr<engine::sdk::INativeAd> m_native_ad;
};

} // namespace mobile
