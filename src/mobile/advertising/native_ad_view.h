#pragma once

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/ui/ui_raycaster.h"

#include <array>
#include <cstddef>
#include <vector>

namespace engine {
class BoxCollider2D;
class Graphic;
class RawImage;
class RectTransform;
class RichText;
} // namespace engine

namespace mobile {

class NativeAdWrapper;

// The view that lays a native advert out in the game's own screen: it fills its parts from the wrapper, registers
// them with the advert, and switches its touch areas off while other interface elements cover it, so that a tap
// meant for a window on top never reaches the advert.
class NativeAdView : public engine::Component {
public:
    // Elements on this layer never count as covering the advert.
    static constexpr int IGNORED_LAYER = 8;
    static constexpr const char* SPONSORED = "sponsored";

    struct Parts {
        // The rectangle whose coverage is tested; the view's own when null.
        engine::RectTransform* target_rect = nullptr;
        engine::RawImage* ad_icon = nullptr;
        engine::RawImage* ad_choices = nullptr;
        engine::RichText* ad_headline = nullptr;
        engine::RichText* ad_call_to_action = nullptr;
        // Optional ones.
        engine::RichText* ad_advertiser = nullptr;
        engine::RichText* ad_body_text = nullptr;
        engine::RichText* sponsored_text = nullptr;
    };
    // Set on the template.
    void SetParts(const Parts& parts);

    bool IsInited() const { return m_inited; }
    // Once per view: a second call does nothing.
    void Init(NativeAdWrapper& native_ad);
    bool IsCovered() const { return m_last_overlaps; }
    std::size_t ColliderCount() const { return m_colliders.size(); }

    // The coverage test of one frame (also run by Update while inited).
    void CheckCoverage();

protected:
    void Update() override;

private:
    // The hits that decide a test point: the view's own elements and those on layers that count.
    class CoverFilter final : public engine::UiRaycaster::HitFilter {
    public:
        explicit CoverFilter(const NativeAdView& view) : m_view(view) {}
        bool Counts(const engine::GameObject& object) const override;

    private:
        const NativeAdView& m_view;
    };

    bool BelongsToView(const engine::GameObject* object) const;

    engine::Handle<engine::RectTransform> m_target_rect;
    engine::Handle<engine::RawImage> m_ad_icon;
    engine::Handle<engine::RawImage> m_ad_choices;
    engine::Handle<engine::RichText> m_ad_headline;
    engine::Handle<engine::RichText> m_ad_call_to_action;
    engine::Handle<engine::RichText> m_ad_advertiser;
    engine::Handle<engine::RichText> m_ad_body_text;
    engine::Handle<engine::RichText> m_sponsored_text;
    std::vector<engine::Handle<engine::BoxCollider2D>> m_colliders;
    bool m_inited = false;
    bool m_last_overlaps = false;
    // The five test points of a frame and the top-most deciding element at each.
    std::array<engine::Vector2, 5> m_points{};
    std::array<engine::Graphic*, 5> m_top{};
};

} // namespace mobile
