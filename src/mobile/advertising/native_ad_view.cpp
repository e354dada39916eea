/*
 * Fills a view with the textures and texts of one native advert, registers the view's objects with
 * that advert, and then keeps its colliders in step with whether something lies on top. SetParts
 * supplies the widgets and has to run before Init, which reads them once. After Init, Update tests
 * the coverage on each call and CheckCoverage switches the colliders only when the answer changes.
 * BelongsToView is shared by the ray filter and the final test, so both agree on what counts as
 * the view's own.
 */
#include "mobile/advertising/native_ad_view.h"

#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/widgets/collider_2d.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/raw_image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "foundation/game_hooks.h"
#include "mobile/advertising/native_ad_wrapper.h"

namespace mobile {

// Parts may be null: Init skips a missing widget, and for a missing target rect it falls back to
// the view's own RectTransform.
void NativeAdView::SetParts(const Parts& parts) {
    m_target_rect = engine::Handle<engine::RectTransform>(parts.target_rect);
    m_ad_icon = engine::Handle<engine::RawImage>(parts.ad_icon);
    m_ad_choices = engine::Handle<engine::RawImage>(parts.ad_choices);
    m_ad_headline = engine::Handle<engine::RichText>(parts.ad_headline);
    m_ad_call_to_action = engine::Handle<engine::RichText>(parts.ad_call_to_action);
    m_ad_advertiser = engine::Handle<engine::RichText>(parts.ad_advertiser);
    m_ad_body_text = engine::Handle<engine::RichText>(parts.ad_body_text);
    m_sponsored_text = engine::Handle<engine::RichText>(parts.sponsored_text);
}

// Works once per view, so a second advert passed in later is ignored. The colliders are collected
// here too, which means that children added afterwards are not switched by CheckCoverage.
void NativeAdView::Init(NativeAdWrapper& native_ad) {
    if (m_inited) {
        return;
    }
    for (engine::BoxCollider2D* collider : GetGameObject().GetComponentsInChildren<engine::BoxCollider2D>(true)) {
        m_colliders.emplace_back(collider);
    }
    if (!m_target_rect) {
        m_target_rect = engine::Handle<engine::RectTransform>(GetComponent<engine::RectTransform>());
    }
    if (engine::RawImage* icon = m_ad_icon.Get()) {
        icon->SetTexture(native_ad.GetIconTexture());
    }
    if (engine::RawImage* choices = m_ad_choices.Get()) {
        choices->SetTexture(native_ad.GetAdChoicesLogoTexture());
    }
    if (engine::RichText* headline = m_ad_headline.Get()) {
        headline->SetText(native_ad.GetHeadlineText());
    }
    if (engine::RichText* action = m_ad_call_to_action.Get()) {
        action->SetText(native_ad.GetCallToActionText());
    }
    if (engine::RichText* advertiser = m_ad_advertiser.Get()) {
        advertiser->SetText(native_ad.GetAdvertiserText());
    }
    if (engine::RichText* body = m_ad_body_text.Get()) {
        body->SetText(native_ad.GetBodyText());
    }
    // Registration follows the filling, so the advert receives objects that already show its
    // content. The sponsored label is the view's own text and is not registered.
    if (engine::RawImage* icon = m_ad_icon.Get()) {
        native_ad.RegisterIconImageObject(icon->GetGameObject());
    }
    if (engine::RawImage* choices = m_ad_choices.Get()) {
        native_ad.RegisterAdChoicesLogoObject(choices->GetGameObject());
    }
    if (engine::RichText* headline = m_ad_headline.Get()) {
        native_ad.RegisterHeadlineTextObject(headline->GetGameObject());
    }
    if (engine::RichText* action = m_ad_call_to_action.Get()) {
        native_ad.RegisterCallToActionObject(action->GetGameObject());
    }
    if (engine::RichText* body = m_ad_body_text.Get()) {
        native_ad.RegisterBodyTextObject(body->GetGameObject());
    }
    if (engine::RichText* advertiser = m_ad_advertiser.Get()) {
        native_ad.RegisterAdvertiserTextObject(advertiser->GetGameObject());
    }
    if (engine::RichText* sponsored = m_sponsored_text.Get()) {
        sponsored->SetText(foundation::Localize(SPONSORED));
    }
    // Set last, because Update starts checking coverage as soon as it is true.
    m_inited = true;
}

void NativeAdView::Update() {
    if (m_inited) {
        CheckCoverage();
    }
}

// Walks up from the object itself, so the view's root counts as its own; a headline inside a panel
// inside the view gives true on the third step. Null, or a chain that ends without meeting the
// view, gives false.
bool NativeAdView::BelongsToView(const engine::GameObject* object) const {
    const engine::GameObject* own = &GetGameObject();
    for (; object != nullptr; object = object->Parent()) {
        if (object == own) {
            return true;
        }
    }
    return false;
}

// Foreign elements on the ignored layer cannot cover the view, while the view's own count on
// whatever layer they are.
bool NativeAdView::CoverFilter::Counts(const engine::GameObject& object) const {
    return object.Layer() != IGNORED_LAYER || m_view.BelongsToView(&object);
}

void NativeAdView::CheckCoverage() {
    const engine::RectTransform* rect = m_target_rect.Get();
    if (rect == nullptr) {
        return;
    }
    // The four corners and the position: covered when, at any of them, the top-most element that counts is not
    // one of the view's own.
    const engine::Canvas* canvas = engine::UiGeometry::CanvasOf(rect->GetGameObject());
    const std::array<engine::Vector3, 4> corners = rect->WorldCorners();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        m_points[i] = engine::UiGeometry::WorldToScreenPoint(canvas, corners[i]);
    }
    m_points[4] = engine::UiGeometry::WorldToScreenPoint(canvas, rect->GetGameObject().GetTransform().Position());
    const CoverFilter filter(*this);
    engine::UiRaycaster::TopHits(GetEngine(), m_points, filter, m_top);
    bool covered = false;
    // A null entry means that nothing counted at that point, which is not coverage. One foreign
    // hit is enough: four free corners with a dialog over the position still give covered.
    for (const engine::Graphic* top : m_top) {
        covered = covered || (top != nullptr && !BelongsToView(&top->GetGameObject()));
    }
    // For results false, false, true, true after an uncovered state, the colliders are switched
    // and the line logged once, at the third.
    if (covered == m_last_overlaps) {
        return;
    }
    m_last_overlaps = covered;
    for (const engine::Handle<engine::BoxCollider2D>& handle : m_colliders) {
        // A handle whose collider no longer exists yields null and is passed over.
        if (engine::BoxCollider2D* collider = handle.Get()) {
            collider->SetEnabled(!covered);
        }
    }
    core::GameLogger::debug(covered ? "!!!перекрыт" : "!!!не перекрыт");
}

} // namespace mobile
