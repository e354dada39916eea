/*
 * Assembles the HUD's canvases and layers, creates its content on demand and fades that content in
 * and out. Create prepares the sorting layers and the template and calls Assemble; InitHud later
 * instantiates the content, connects it to the battle and watches the current window. That window,
 * like any other caller, hides the HUD through Hide and Show, whose list of keys decides in
 * UpdateVisibility whether a fade starts. Free removes the content but keeps the assembled layers,
 * so InitHud can run again.
 */
#include "hud/hud_controller.h"

#include "core/game_logger.h"
#include "core/locker.h"
#include "engine/dispose_on_destroy.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/sorting_layers.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/graphic_raycaster.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/widget_tweens.h"
#include "foundation/util.h"
#include "hud/battle/in_game_content.h"
#include "hud/hud_content.h"
#include "hud/hud_layout.h"
#include "hud/lobby/lobby_hooks.h"
#include "hud/lobby/main_screen.h"
#include "ui/abstract_window.h"
#include "ui/loader.h"
#include "ui/locker_overlay.h"
#include "ui/windows_controller.h"
#include "ui_views/drop_controller.h"

#include <algorithm>

using core::GameLogger;

namespace hud {

namespace {

// A canvas of its own at that place of the screen order, taking taps on what it draws.
engine::Canvas& SortedCanvas(engine::GameObject& object, const char* layer, int order) {
    // Existing components are reused, so an object that already has a canvas or a raycaster does
    // not get a second one.
    auto* canvas = object.GetComponent<engine::Canvas>();
    if (canvas == nullptr) {
        canvas = &object.AddComponent<engine::Canvas>();
    }
    // A canvas nested under another follows its parent's sorting unless it overrides it; without
    // this the layer and order below would have no effect.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName(layer);
    canvas->SetSortingOrder(order);
    if (object.GetComponent<engine::GraphicRaycaster>() == nullptr) {
        object.AddComponent<engine::GraphicRaycaster>();
    }
    return *canvas;
}

engine::GameObject& Layer(engine::GameObject& hud, const char* name, int order) {
    engine::GameObject& layer = hud.GetEngine().CreateObject(name, &hud);
    FillParent(layer);
    SortedCanvas(layer, "Default", order);
    return layer;
}

} // namespace

// The HUD as the reward drops see it: icons fly in the top layer, from and over the content, to no counters yet.
class HUDController::Drops : public ui_views::IDropHud {
public:
    explicit Drops(HUDController& hud) : m_hud(hud) {}
    engine::GameObject* TopLayer() override { return m_hud.HudTopLayer(); }
    engine::GameObject* Content() override {
        HUDContent* content = m_hud.Content();
        return content != nullptr ? &content->GetGameObject() : nullptr;
    }
    // The lobby's currency panels, while the lobby is built.
    ui::IItemDropAnimated* Money1Panel() override {
        MainScreen* lobby = CurrentMainScreen();
        return lobby != nullptr ? lobby->Money1Panel() : nullptr;
    }
    ui::IItemDropAnimated* Money2Panel() override {
        MainScreen* lobby = CurrentMainScreen();
        return lobby != nullptr ? lobby->Money2Panel() : nullptr;
    }

private:
    // The controller owns this object through m_drop_hud, so the reference stays valid for as long
    // as the object exists.
    HUDController& m_hud;
};

HUDController::HUDController(HudServices services)
    : m_services(std::move(services)), m_drop_hud(std::make_unique<Drops>(*this)) {}

HUDController::~HUDController() = default;

// Appends the front layer to the names already registered and does nothing if it is there, so
// creating a second HUD does not add it twice.
void HUDController::RegisterSortingLayers() {
    const std::vector<std::string>& names = engine::SortingLayers::Names();
    if (std::find(names.begin(), names.end(), FRONT_SORTING_LAYER) != names.end()) {
        return;
    }
    std::vector<std::string> extended = names;
    extended.emplace_back(FRONT_SORTING_LAYER);
    engine::SortingLayers::SetNames(std::move(extended));
}

// A null parent means the current engine is used, so one must exist by then. The front sorting
// layer is registered before Assemble, which places the loader and the locker in it.
HUDController& HUDController::Create(engine::GameObject* parent, HudServices services) {
    engine::Engine& engine = parent != nullptr ? parent->GetEngine() : *engine::Engine::Current();
    RegisterSortingLayers();
    if (!engine.HasTemplate(CONTENT_TEMPLATE)) {
        HUDContent::RegisterTemplate(engine, CONTENT_TEMPLATE);
    }
    engine::GameObject& object = engine.CreateObject("HUD", parent);
    HUDController& hud = object.AddComponent<HUDController>(std::move(services));
    hud.Assemble();
    return hud;
}

void HUDController::Assemble() {
    engine::GameObject& object = GetGameObject();
    engine::Engine& engine = GetEngine();
    FillParent(object);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(CONTENT_SORT_ORDER);
    object.AddComponent<engine::GraphicRaycaster>();
    object.AddComponent<engine::CanvasGroup>();

    // The content goes under this holder, beside the layers, loader and locker, so hiding the HUD
    // can deactivate the holder without touching them.
    engine::GameObject& holder = engine.CreateObject("HudHolder", &object);
    FillParent(holder);
    m_hud_holder = engine::Handle<engine::GameObject>(&holder);
    m_hud_top_layer_not_safe =
        engine::Handle<engine::GameObject>(&Layer(object, "HudTopLayerNotSafe", TOP_LAYER_NOT_SAFE_SORT_ORDER));
    m_hud_top_layer = engine::Handle<engine::GameObject>(&Layer(object, "HudTopLayer", TOP_LAYER_SORT_ORDER));
    m_hud_hints_layer = engine::Handle<engine::GameObject>(&Layer(object, "HudHintsLayer", HINTS_LAYER_SORT_ORDER));

    ui::Loader& loader = ui::Loader::Create(object, LOADER_SORT_ORDER);
    SortedCanvas(loader.GetGameObject(), FRONT_SORTING_LAYER, LOADER_SORT_ORDER);
    m_loader = engine::Handle<ui::Loader>(&loader);

    // The overlay keeps the canvas it finds, so the Locker gets its place in the order before it is attached.
    engine::GameObject& locker_object = engine.CreateObject("Locker", &object);
    locker_object.SetActive(false);
    SortedCanvas(locker_object, FRONT_SORTING_LAYER, LOCKER_SORT_ORDER);
    core::Locker& locker = locker_object.AddComponent<core::Locker>();
    ui::LockerOverlay::Attach(locker);
    m_locker = engine::Handle<core::Locker>(&locker);
}

ui_views::IDropHud& HUDController::DropHud() {
    return *m_drop_hud;
}

HUDContent* HUDController::Content() const {
    return m_content.Get();
}

// Runs once until Free clears the flag. The flag is set before the work starts, so a failed
// template is not tried again on the next call.
void HUDController::InitHud() {
    if (m_init_once) {
        return;
    }
    m_init_once = true;
    engine::GameObject* holder = m_hud_holder.Get();
    engine::GameObject* made = holder != nullptr ? GetEngine().Instantiate(m_content_template, holder) : nullptr;
    HUDContent* content = made != nullptr ? made->GetComponent<HUDContent>() : nullptr;
    if (content == nullptr) {
        GameLogger::error(std::string(TAG) + "no HUD content from the template " + m_content_template);
        // An instance without the HUDContent component is of no use here and would otherwise stay
        // under the holder.
        if (made != nullptr) {
            GetEngine().Destroy(*made);
        }
    }
    m_content = engine::Handle<HUDContent>(content);
    // Made even when the content failed: Drops then answers null for Content, while the top layer
    // exists since Assemble.
    if (m_services.player != nullptr) {
        m_drop_controller = std::make_unique<ui_views::DropController>(*m_drop_hud, *m_services.player);
    }
    if (content == nullptr) {
        return;
    }
    // The battle HUD gets its services before the content starts to follow the battle, since that
    // follow can activate the battle half at once.
    if (engine::GameObject* in_game = content->InGameContent()) {
        if (auto* battle_hud = in_game->GetComponent<hud::InGameContent>()) {
            battle_hud->Init(BattleHudServices{m_services.player, m_services.playfield, m_services.battle_windows});
        }
    }
    if (m_services.playfield != nullptr) {
        content->Init(*m_services.playfield);
    } else {
        GameLogger::warning(std::string(TAG) + "no battle to follow: the content shows the lobby");
    }
    ui::WindowsController* windows = m_services.windows ? m_services.windows() : nullptr;
    if (windows == nullptr) {
        GameLogger::warning(std::string(TAG) + "no window service: the HUD does not fade behind windows");
        return;
    }
    engine::Handle<HUDController> self(this);
    // Tied to the content's object, so the subscription ends when Free destroys the content and
    // the next InitHud makes a new one.
    engine::AddTo(windows->CurrentScreen().Subscribe([self](const engine::Handle<ui::AbstractWindow>& current) {
        HUDController* hud = self.Get();
        if (hud == nullptr) {
            return;
        }
        const ui::AbstractWindow* window = current.Get();
        // A window that does not hide the HUD counts like no window: going from a hiding window
        // straight to such a one lifts the key.
        if (window == nullptr || !window->HideHudAll()) {
            hud->Show(HIDE_DEF_KEY);
        } else {
            hud->Hide(HIDE_DEF_KEY);
        }
    }),
                  content->GetGameObject());
}

// Keys act as a set, not a counter: after Hide("a") twice and Hide("b"), one Show("a") removes
// "a", but the HUD stays hidden until Show("b").
void HUDController::Hide(const std::string& key) {
    if (std::find(m_hide_keys.begin(), m_hide_keys.end(), key) == m_hide_keys.end()) {
        m_hide_keys.push_back(key);
    }
    UpdateVisibility();
}

void HUDController::Show(const std::string& key) {
    m_hide_keys.erase(std::remove(m_hide_keys.begin(), m_hide_keys.end(), key), m_hide_keys.end());
    UpdateVisibility();
}

void HUDController::UpdateVisibility() {
    const bool show = m_hide_keys.empty();
    // A further key while already hidden, or a Show for an unknown key, changes nothing and must
    // not restart the fade.
    if (show == m_is_showed) {
        return;
    }
    m_is_showed = show;
    engine::GameObject* holder = m_hud_holder.Get();
    // The holder has to be active before a fade-in can be seen; for a fade-out it is deactivated
    // only on completion.
    if (show && holder != nullptr) {
        holder->SetActive(true);
    }
    // A fade-out still running must not complete after a new Show, because its completion
    // deactivates the holder.
    m_hud_tween.Kill(false);
    HUDContent* content = Content();
    engine::CanvasGroup* group = content != nullptr ? content->CanvasGroup() : nullptr;
    if (group == nullptr) {
        // Nothing to fade: the holder takes the wanted state at once.
        if (holder != nullptr) {
            holder->SetActive(show);
        }
        return;
    }
    const float end = show ? 1.0f : 0.0f;
    // Set at the start of the fade: input stops as soon as hiding begins and is accepted from the
    // first moment of showing.
    group->SetInteractable(end >= 1.0f);
    engine::Handle<HUDController> self(this);
    m_hud_tween = engine::DoFade(*group, end, HUD_HIDE_TIME).SetLink(content->GetGameObject()).OnComplete([self, show] {
        HUDController* hud = self.Get();
        if (hud == nullptr) {
            return;
        }
        hud->m_hud_tween = engine::Tween();
        if (!show) {
            if (engine::GameObject* hidden = hud->m_hud_holder.Get()) {
                hidden->SetActive(false);
            }
        }
    });
}

// The drop controller is freed first, while the content and layers that Drops hands out still
// exist. The two top layers lose their children but stay themselves, because Assemble does not run
// again before the next InitHud.
void HUDController::Free() {
    if (m_drop_controller) {
        m_drop_controller->Free();
    }
    if (HUDContent* content = Content()) {
        GetEngine().Destroy(content->GetGameObject());
    }
    foundation::Util::DestroyAllChildren(m_hud_top_layer_not_safe.Get());
    foundation::Util::DestroyAllChildren(m_hud_top_layer.Get());
    m_init_once = false;
    m_content.Reset();
}

} // namespace hud
