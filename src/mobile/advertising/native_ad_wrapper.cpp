#include "mobile/advertising/native_ad_wrapper.h"

#include "engine/widgets/texture.h"

namespace mobile {

namespace {

// The fallback covers two cases: no advert at all, and an advert that returns no picture. Callers
// therefore get a non-null texture either way.
std::shared_ptr<engine::Texture> OrBlank(std::shared_ptr<engine::Texture> texture) {
    if (texture) {
        return texture;
    }
    return std::make_shared<engine::Texture>("blank", NativeAdWrapper::BLANK_TEXTURE_SIZE,
                                             NativeAdWrapper::BLANK_TEXTURE_SIZE);
}

} // namespace

std::shared_ptr<engine::Texture> NativeAdWrapper::GetIconTexture() const {
    return OrBlank(m_native_ad ? m_native_ad->IconTexture() : nullptr);
}

std::shared_ptr<engine::Texture> NativeAdWrapper::GetAdChoicesLogoTexture() const {
    return OrBlank(m_native_ad ? m_native_ad->AdChoicesLogoTexture() : nullptr);
}

// The texts have no second fallback as the pictures do: an advert with an empty headline yields an
// empty string, not the placeholder.
std::string NativeAdWrapper::GetHeadlineText() const {
    return m_native_ad ? m_native_ad->Headline() : "Test headline";
}

std::string NativeAdWrapper::GetCallToActionText() const {
    return m_native_ad ? m_native_ad->CallToAction() : "Test action text";
}

std::string NativeAdWrapper::GetAdvertiserText() const {
    return m_native_ad ? m_native_ad->Advertiser() : "Test advertiser text";
}

std::string NativeAdWrapper::GetBodyText() const {
    return m_native_ad ? m_native_ad->Body() : "Test body text. Test body text. Test body text.";
}

// The one place that tests for an advert before registering, so the public methods can be called
// unconditionally.
void NativeAdWrapper::Register(const char* part, engine::GameObject& object) {
    if (m_native_ad) {
        m_native_ad->Register(part, object);
    }
}

void NativeAdWrapper::RegisterIconImageObject(engine::GameObject& object) {
    Register("icon", object);
}

void NativeAdWrapper::RegisterAdChoicesLogoObject(engine::GameObject& object) {
    Register("adchoices", object);
}

void NativeAdWrapper::RegisterHeadlineTextObject(engine::GameObject& object) {
    Register("headline", object);
}

void NativeAdWrapper::RegisterCallToActionObject(engine::GameObject& object) {
    Register("call_to_action", object);
}

void NativeAdWrapper::RegisterBodyTextObject(engine::GameObject& object) {
    Register("body", object);
}

void NativeAdWrapper::RegisterAdvertiserTextObject(engine::GameObject& object) {
    Register("advertiser", object);
}

} // namespace mobile
