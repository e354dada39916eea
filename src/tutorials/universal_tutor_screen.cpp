/*
 * Builds and runs the overlay that darkens the screen and points the player at a button or shows a
 * text. SetupButton does it in one call: it creates the overlay on the HUD's top layer, has
 * HighlightButton lift the button and place mask and arrow, and returns a promise that resolves on
 * the press, once the overlay has been told to go. The setters return the screen so they can be
 * chained. Init belongs before them, because it hides the text, the mask and the shade that they
 * turn on. Parts are looked up at each use, and one that is gone is skipped.
 */
#include "tutorials/universal_tutor_screen.h"

#include "core/assets_manager.h"
#include "core/game_logger.h"
#include "core/locker.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/graphic_raycaster.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/skeleton_data.h"
#include "engine/widgets/skeleton_graphic.h"
#include "engine/widgets/widget_tweens.h"
#include "foundation/game_hooks.h"
#include "foundation/utils_timing.h"
#include "hud/battle/hud_widgets.h"
#include "hud/hud_controller.h"
#include "tutorials/button_highlight.h"
#include "tutorials/tutor_arrow.h"
#include "tutorials/tutor_root.h"
#include "ui/basic_button.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace tutorials {

namespace {

// Opacity of the black image at full fade. The group's alpha multiplies it: 1 gives 0.7, and
// half-way through a fade 0.5 gives 0.35.
constexpr float SHADE_ALPHA = 0.7f;

// Empty text counts as blank, since all_of is true for an empty range. The cast is needed because
// isspace is undefined for negative values, which bytes of non-ASCII text can have where char is
// signed.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// The arrow's art: the two animations it plays.
std::shared_ptr<const engine::SkeletonData> ArrowSkeleton() {
    // Built on the first call and shared by every arrow after that.
    static const std::shared_ptr<const engine::SkeletonData> data = [] {
        auto skeleton = std::make_shared<engine::SkeletonData>("TutorArrow");
        skeleton->AddAnimation(TutorArrow::ANIM_OPEN, 0.3f);
        skeleton->AddAnimation(TutorArrow::ANIM_IDLE, 1.0f);
        return skeleton;
    }();
    return data;
}

// Creates the children from back to front: background button, shade with its mask, text, arrow.
// The screen component comes last, when all the parts it is given exist.
void BuildScreen(engine::GameObject& root) {
    namespace w = hud::widgets;
    w::Fill(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::GraphicRaycaster>();

    // Behind everything: it takes every tap that misses the lifted button.
    ui::BasicButton& background = w::PlainButton(root, "BackgroundButton", {0.0f, 0.0f}, {0.0f, 0.0f});
    w::Fill(background.GetGameObject());
    // Transparent rather than inactive: the image has to stay in place to catch the taps.
    background.GetGameObject().GetComponent<engine::Image>()->SetAlpha(0.0f);
    background.NeedAnimateOnClick = false;

    engine::GameObject& shade = root.GetEngine().CreateObject("Shade", &root);
    w::Fill(shade);
    auto& shade_group = shade.AddComponent<engine::CanvasGroup>();
    // The shade lies over the background button, so it has to let taps through or that button
    // would not get them.
    shade_group.SetBlocksRaycasts(false);
    auto& shade_image = shade.AddComponent<engine::Image>();
    shade_image.SetColor({0.0f, 0.0f, 0.0f, SHADE_ALPHA});
    shade_image.SetRaycastTarget(false);

    engine::Image& mask = w::Picture(shade, "ReverseMask", {100.0f, 100.0f}, {0.0f, 0.0f});
    mask.SetRaycastTarget(false);
    // Stays off until SetMask gives it a place and a size.
    mask.GetGameObject().SetActive(false);

    engine::GameObject& container = w::Child(root, "TextContainer", {600.0f, 200.0f}, {0.0f, 0.0f});
    engine::RichText& text = w::Label(container, "Text", {600.0f, 200.0f}, {0.0f, 0.0f});
    text.SetRaycastTarget(false);

    engine::GameObject& arrow_object = w::Child(root, "Arrow", {100.0f, 100.0f}, {0.0f, 0.0f});
    auto& arrow_canvas = arrow_object.AddComponent<engine::Canvas>();
    engine::GameObject& graphic_object = w::Child(arrow_object, "Graphic", {100.0f, 100.0f}, {0.0f, 0.0f});
    auto& graphic = graphic_object.AddComponent<engine::SkeletonGraphic>();
    graphic.SetSkeletonData(ArrowSkeleton());
    graphic.SetRaycastTarget(false);
    auto& arrow = arrow_object.AddComponent<TutorArrow>();
    arrow.SetParts(&graphic, &arrow_canvas);

    auto& screen = root.AddComponent<UniversalTutorScreen>();
    UniversalTutorScreen::Parts parts;
    parts.screen_canvas = &canvas;
    parts.shade_group = &shade_group;
    parts.reverse_mask = mask.GetGameObject().GetComponent<engine::RectTransform>();
    parts.text_container = container.GetComponent<engine::RectTransform>();
    parts.text = &text;
    parts.background_button = &background;
    parts.tutor_arrow = &arrow;
    screen.SetParts(parts);
}

// Anchors run from 0 at the left edge to 1 at the right. Middle leaves the switch and gets 0.5.
float AnchorX(UniversalTutorScreen::TextAnchorPositionX x) {
    switch (x) {
    case UniversalTutorScreen::TextAnchorPositionX::Left:
        return 0.0f;
    case UniversalTutorScreen::TextAnchorPositionX::Right:
        return 1.0f;
    case UniversalTutorScreen::TextAnchorPositionX::Middle:
        break;
    }
    return 0.5f;
}

// The vertical scale starts at the bottom edge, so Bot is 0 and Top is 1.
float AnchorY(UniversalTutorScreen::TextAnchorPositionY y) {
    switch (y) {
    case UniversalTutorScreen::TextAnchorPositionY::Top:
        return 1.0f;
    case UniversalTutorScreen::TextAnchorPositionY::Bot:
        return 0.0f;
    case UniversalTutorScreen::TextAnchorPositionY::Middle:
        break;
    }
    return 0.5f;
}

} // namespace

// Create relies on this having run, or on another template being present at SCREEN_PATH.
void UniversalTutorScreen::RegisterTemplate(engine::Engine& engine) {
    if (!engine.HasTemplate(SCREEN_PATH)) {
        engine.RegisterTemplate(SCREEN_PATH, BuildScreen);
    }
}

// Null means either that there is no assets manager or that it made no overlay; both end in the
// same log line, and the caller has to check.
UniversalTutorScreen* UniversalTutorScreen::Create(engine::GameObject* parent) {
    UniversalTutorScreen* screen = nullptr;
    if (core::AssetsManager* assets = core::AssetsManager::Instance()) {
        screen = assets->CreateSync<UniversalTutorScreen>(SCREEN_PATH, parent);
    }
    if (screen == nullptr) {
        core::GameLogger::error(std::string(TAG) + "no overlay at \"" + SCREEN_PATH + "\"");
    }
    return screen;
}

// Failures come back as a rejected promise, so the caller has one place to handle them. Copies of
// the promise share their state: resolving the one held by the press callback settles the one
// returned here.
engine::Promise<void> UniversalTutorScreen::SetupButton(ui::BasicButton* info_button, float arrow_rotation) {
    engine::Promise<void> pressed;
    ITutorRoot* root = Root();
    core::Locker* locker = root != nullptr ? root->Locker() : nullptr;
    const std::string key(core::Locker::UNIVERAL_TUTOR_SCREEN);
    if (locker != nullptr) {
        locker->Lock(key);
    }
    UniversalTutorScreen* screen = Create(root != nullptr ? root->HudTopLayerNotSafe() : nullptr);
    // Released on every path: the lock only covers the overlay's creation.
    if (locker != nullptr) {
        locker->Unlock(key);
    }
    if (screen == nullptr) {
        pressed.Reject(engine::Error("UniversalTutorScreen", "no tutorial overlay to highlight the button with"));
        return pressed;
    }
    HighlightOptions options;
    options.arrow_rotation = arrow_rotation;
    if (!screen->HighlightButton(info_button, options, [pressed] { pressed.Resolve(); })) {
        // The overlay exists by now and its background button would go on taking the taps, so it
        // is removed before the rejection.
        screen->GetEngine().Destroy(screen->GetGameObject());
        pressed.Reject(engine::Error("UniversalTutorScreen", "the button to highlight is gone"));
    }
    return pressed;
}

// Returns false before changing anything when the button is null or dead, and on_press is then
// dropped. After true the overlay destroys itself on the press, so a caller must not keep a raw
// pointer to it beyond that.
bool UniversalTutorScreen::HighlightButton(ui::BasicButton* button, const HighlightOptions& options,
                                           std::function<void()> on_press) {
    if (button == nullptr || !button->IsAlive()) {
        core::GameLogger::error(std::string(TAG) + "no button to highlight");
        return false;
    }
    // The press can come after the overlay has gone, so the callback holds a handle instead of
    // this. on_press is captured separately and runs in either case, after the overlay's removal
    // has been requested.
    engine::Handle<UniversalTutorScreen> self(this);
    ButtonHighlight::Lift(*button, [self, on_press = std::move(on_press)] {
        if (UniversalTutorScreen* screen = self.Get()) {
            screen->GetEngine().Destroy(screen->GetGameObject());
        }
        if (on_press) {
            on_press();
        }
    });

    // Mask and arrow both aim at the button by default, and the options can redirect each of them
    // on its own.
    engine::RectTransform* mask_target = options.mask_target != nullptr ? options.mask_target : button->RectTransform();
    engine::Vector3 position{};
    engine::Vector2 size{};
    if (mask_target != nullptr) {
        // Targets live elsewhere in the object tree, so the world position is converted to the
        // overlay's space before it is used as a local position.
        position = ToLocal(mask_target->GetTransform().Position());
        size = {mask_target->Width(), mask_target->Height()};
    }
    engine::Transform* arrow_target =
        options.arrow_target != nullptr ? options.arrow_target : &button->GetTransform();
    // Init has to come before SetFade and SetMask, because it zeroes the shade and switches the
    // mask off. A fade time of 0 then shows the shade at once.
    Init();
    SetFade(0.0f);
    // The offset moves the mask and the extra widens it. A 200 by 80 target at (120, -40) with
    // offset (0, 10) and extra (20, 20) gives a 220 by 100 mask at (120, -30).
    SetMask({position.x + options.mask_offset.x, position.y + options.mask_offset.y},
            {size.x + options.mask_extra.x, size.y + options.mask_extra.y});
    SetArrow(arrow_target, options.arrow_delta, engine::Quaternion::Euler({0.0f, 0.0f, options.arrow_rotation}), true);
    return true;
}

// Brings the overlay to a blank state: text and mask hidden, shade transparent, canvases sorted.
// The arrow, the click listeners and the label's old text are left as they are.
UniversalTutorScreen& UniversalTutorScreen::Init() {
    m_foreground_sorting_layer = hud::HUDController::FRONT_SORTING_LAYER;
    if (engine::RectTransform* container = TextContainer()) {
        container->GetGameObject().SetActive(false);
    }
    if (engine::RectTransform* mask = ReverseMask()) {
        mask->GetGameObject().SetActive(false);
    }
    SetCanvas();
    if (engine::CanvasGroup* shade = ShadeGroup()) {
        shade->SetAlpha(0.0f);
    }
    return *this;
}

// The text gets a canvas of its own so that it can be sorted apart from the rest of the overlay,
// with its own order on the same front layer.
UniversalTutorScreen& UniversalTutorScreen::SetCanvas() {
    if (engine::Canvas* canvas = ScreenCanvas()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerName(hud::HUDController::FRONT_SORTING_LAYER);
        canvas->SetSortingOrder(BACKGROUND_CANVAS_ORDER);
    }
    if (engine::RectTransform* container = TextContainer()) {
        engine::GameObject& object = container->GetGameObject();
        engine::Canvas* canvas = object.GetComponent<engine::Canvas>();
        // Added on the first call and found again on later ones, so a repeated Init does not stack
        // up canvases.
        if (canvas == nullptr) {
            canvas = &object.AddComponent<engine::Canvas>();
        }
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerName(hud::HUDController::FRONT_SORTING_LAYER);
        canvas->SetSortingOrder(TEXT_CANVAS_ORDER);
    }
    return *this;
}

// A positive time fades the shade from 0 to 1, while zero or a negative time shows it at once.
UniversalTutorScreen& UniversalTutorScreen::SetFade(float fade_time) {
    engine::CanvasGroup* shade = ShadeGroup();
    if (shade == nullptr) {
        return *this;
    }
    if (fade_time > 0.0f) {
        shade->SetAlpha(0.0f);
        engine::Tweener<float> fade = engine::DoFade(*shade, 1.0f, fade_time);
        // Ties the tween to the shade's object, so it does not go on writing to a shade destroyed
        // in mid-fade.
        fade.SetLink(shade->GetGameObject());
    } else {
        shade->SetAlpha(1.0f);
    }
    return *this;
}

// The position is in the overlay's local space, not in world or screen coordinates. Calling Init
// afterwards hides the mask again.
UniversalTutorScreen& UniversalTutorScreen::SetMask(engine::Vector2 position, engine::Vector2 size) {
    if (engine::RectTransform* mask = ReverseMask()) {
        mask->GetGameObject().SetActive(true);
        mask->GetTransform().SetLocalPosition({position.x, position.y, 0.0f});
        mask->SetSizeDelta(size);
    }
    return *this;
}

// A null target changes nothing: the earlier target, arrow and resize subscription all stay.
// Otherwise the arrow is placed before its show animation starts, so it appears at the target.
UniversalTutorScreen& UniversalTutorScreen::SetArrow(engine::Transform* arrow_target, engine::Vector2 delta,
                                                     engine::Quaternion direction, bool intensive) {
    if (arrow_target == nullptr) {
        return *this;
    }
    m_arrow_target = &arrow_target->Owner();
    m_delta = delta;
    PlaceArrow();
    if (TutorArrow* arrow = Arrow()) {
        arrow->GetTransform().SetLocalRotation(direction);
        // The arrow's plays end with the overlay; nothing waits on them.
        (intensive ? arrow->ShowArrowIntensive() : arrow->ShowArrow()).Catch([](const engine::Error&) {});
    }
    // The old subscription goes first, so repeated calls leave one at most, and none when there is
    // no tutorial root.
    m_resize.Dispose();
    ITutorRoot* root = Root();
    if (root != nullptr) {
        // A handle again, because the resize source belongs to the root and may fire when the
        // overlay is gone.
        engine::Handle<UniversalTutorScreen> self(this);
        m_resize = root->ScreenResize().Subscribe([self](const engine::Unit&) {
            if (UniversalTutorScreen* screen = self.Get()) {
                screen->ResizeForArrow();
            }
        });
    }
    return *this;
}

void UniversalTutorScreen::ResizeForArrow() {
    PlaceArrow();
}

// Works from the target's current world position, which is why a resize only has to call it again.
// A target at local (50, 200) with delta (0, 80) puts the arrow at (50, 280). If target or arrow
// is gone, nothing moves.
void UniversalTutorScreen::PlaceArrow() {
    engine::Transform* target = ArrowTarget();
    TutorArrow* arrow = Arrow();
    if (target == nullptr || arrow == nullptr) {
        return;
    }
    const engine::Vector3 local = ToLocal(target->Position());
    arrow->GetTransform().SetLocalPosition({local.x + m_delta.x, local.y + m_delta.y, local.z});
}

// The position is an offset from the chosen anchor point, not from the centre of the screen.
// Without a text container the call does nothing.
UniversalTutorScreen& UniversalTutorScreen::SetText(engine::Vector2 position, engine::Vector2 size,
                                                    const std::string& text,
                                                    const std::optional<std::vector<std::string>>& text_params,
                                                    TextAnchorPositionX text_anchor_position_x,
                                                    TextAnchorPositionY text_anchor_position_y,
                                                    bool text_anchor_safe_area) {
    engine::RectTransform* container = TextContainer();
    if (container == nullptr) {
        return *this;
    }
    container->GetGameObject().SetActive(true);
    const engine::Vector2 anchor{AnchorX(text_anchor_position_x), AnchorY(text_anchor_position_y)};
    // Both anchors get the same point, so the container does not stretch with its parent and the
    // size delta set below is its actual size.
    container->SetAnchorMin(anchor);
    container->SetAnchorMax(anchor);
    if (text_anchor_safe_area) {
        const engine::DeviceInfo& device = GetEngine().Device();
        const float screen_w = static_cast<float>(device.screen_width);
        const float screen_h = static_cast<float>(device.screen_height);
        // Without a reported safe area the whole screen stands in for it, which makes every shift
        // below 0.
        const engine::Rect safe = device.safe_area.value_or(engine::Rect{0.0f, 0.0f, screen_w, screen_h});
        switch (text_anchor_position_x) {
        case TextAnchorPositionX::Left:
            position.x += safe.x;
            break;
        case TextAnchorPositionX::Right:
            position.x += screen_w - safe.width;
            break;
        case TextAnchorPositionX::Middle:
            position.x += safe.x - (screen_w - safe.width);
            break;
        }
        switch (text_anchor_position_y) {
        case TextAnchorPositionY::Top:
            position.y += screen_h - safe.height;
            break;
        case TextAnchorPositionY::Bot:
            position.y += safe.y;
            break;
        case TextAnchorPositionY::Middle:
            position.y += safe.y - (screen_h - safe.height);
            break;
        }
    }
    container->SetAnchoredPosition(position);
    container->SetSizeDelta(size);
    engine::RichText* label = Text();
    // Blank text keeps what the label already says; the container is still shown, moved and
    // resized.
    if (label != nullptr && !IsBlank(text)) {
        label->SetText(foundation::Localize(text, text_params.value_or(std::vector<std::string>{})));
    }
    return *this;
}

// Replaces the handler rather than adding one, so an earlier step's handler cannot run as well. An
// empty function just removes it, and the background then swallows taps without any effect.
UniversalTutorScreen& UniversalTutorScreen::SetOnClick(std::function<void()> on_click) {
    if (ui::BasicButton* button = BackgroundButton()) {
        button->onClick().RemoveAllListeners();
        if (on_click) {
            button->onClick().AddListener(std::move(on_click));
        }
    }
    return *this;
}

void UniversalTutorScreen::SetParts(const Parts& parts) {
    m_screen_canvas = parts.screen_canvas;
    m_shade_group = parts.shade_group;
    m_reverse_mask = parts.reverse_mask;
    m_text_container = parts.text_container;
    m_text = parts.text;
    m_background_button = parts.background_button;
    m_tutor_arrow = parts.tutor_arrow;
}

engine::Canvas* UniversalTutorScreen::ScreenCanvas() const {
    return m_screen_canvas.Get();
}
engine::CanvasGroup* UniversalTutorScreen::ShadeGroup() const {
    return m_shade_group.Get();
}
engine::RectTransform* UniversalTutorScreen::ReverseMask() const {
    return m_reverse_mask.Get();
}
engine::RectTransform* UniversalTutorScreen::TextContainer() const {
    return m_text_container.Get();
}
engine::RichText* UniversalTutorScreen::Text() const {
    return m_text.Get();
}
ui::BasicButton* UniversalTutorScreen::BackgroundButton() const {
    return m_background_button.Get();
}
TutorArrow* UniversalTutorScreen::Arrow() const {
    return m_tutor_arrow.Get();
}
// The owner object is what is stored, so a destroyed target shows up here as null and PlaceArrow
// leaves the arrow where it is.
engine::Transform* UniversalTutorScreen::ArrowTarget() const {
    engine::GameObject* target = m_arrow_target.Get();
    return target != nullptr ? &target->GetTransform() : nullptr;
}

// Undoes the overlay's own transform. With the overlay unrotated, unscaled and at world (960,
// 540), the point (1000, 600) becomes (40, 60).
engine::Vector3 UniversalTutorScreen::ToLocal(engine::Vector3 world_position) const {
    return GetTransform().InverseTransformPoint(world_position);
}

// Ends the resize subscription and settles the close promise, so code waiting for the overlay to
// close is not left hanging whichever way it was destroyed.
void UniversalTutorScreen::OnDestroy() {
    m_resize.Dispose();
    foundation::Utils::ResolveOnce(m_close_promise);
}

} // namespace tutorials
