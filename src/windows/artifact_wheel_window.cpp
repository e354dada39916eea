/*
 * Runs a wheel that gives the local player a random artifact for the battle, first for a plain tap
 * and then once more for an advert or money. Prepare draws the winner and fills the cells before
 * anything moves, so the spin merely leads to a result already held in m_random_artifact.
 * GetRewardAnim sets up the running light, Update feeds it time and Advance takes it through its
 * phases until OnComplete awards the artifact. OnComplete then either prepares the paid round,
 * which BuyAndSpin starts after a purchase, or closes the window. The flags m_spinning, m_buying
 * and m_is_completed keep taps, answers and destruction from starting or awarding a spin twice.
 */
#include "windows/artifact_wheel_window.h"

#include "battle/battle_context.h"
#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "core/game_logger.h"
#include "core/settings.h"
#include "core/sound_manager.h"
#include "engine/ease.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/tween_manager.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "foundation/game_hooks.h"
#include "match/abilities_controller.h"
#include "player/game_checks.h"
#include "player/player_context.h"
#include "player/user_artifact.h"
#include "player/user_artifacts.h"
#include "player/user_bank_packs.h"
#include "player/user_data.h"
#include "ui/button_text.h"
#include "ui/floating_text.h"
#include "ui/windows_controller.h"
#include "ui_views/artifact_view.h"
#include "ui_views/price_buttons.h"
#include "windows/choice_window_parts.h"
#include "windows/window_frames.h"
#include "windows/window_kit.h"

#include <cmath>
#include <numbers>
#include <string>

namespace windows {

namespace {

constexpr const char* TAG = "[ArtifactWheelWindow] ";
constexpr const char* TITLE = "artifact_wheel_title";
constexpr const char* SPIN = "spin_btn";
constexpr const char* SPIN_FREE = "spin_btn_free";
constexpr const char* NOT_ENOUGH = "not_enough_items";
constexpr float RING_RADIUS = 380.0f;
constexpr engine::Vector2 CELL_SIZE{150.0f, 150.0f};

// Accepts null because the buttons are looked up by path and may not be found.
template <class T> void SetShown(T* component, bool shown) {
    if (component != nullptr) {
        component->GetGameObject().SetActive(shown);
    }
}

// Must agree with the object names given in RegisterArtifactWheelTemplate: index 3 gives
// "Content/Ring/Cell3".
std::string CellPath(std::size_t index) {
    return "Content/Ring/Cell" + std::to_string(index);
}

// Adds the awarded artifact for the local player while its battle lasts.
void AddToBattle(const engine::Handle<battle::PlayfieldView>& playfield, match::AbilitiesController* abilities,
                 const player::UserArtifact* artifact) {
    // The playfield handle tells whether the battle still lasts, so it is tested before the raw
    // abilities pointer is used.
    if (playfield.Get() != nullptr && abilities != nullptr && artifact != nullptr) {
        abilities->ArtifactAdd(*artifact, true);
    }
}

} // namespace

engine::Handle<ArtifactWheelWindow> ArtifactWheelWindow::Of(battle::PlayfieldView* playfield,
                                                            match::AbilitiesController& abilities) {
    return windows::Of<ArtifactWheelWindow>(false, true,
                                            [&](ArtifactWheelWindow& window) { window.Init(playfield, abilities); });
}

// This and the accessors below search by path on each call instead of keeping handles, so a
// renamed child in the template makes them return null.
ui::ButtonText* ArtifactWheelWindow::ApplyButton() const {
    return frames::ButtonAt(GetGameObject(), "Content/Apply");
}

ui::ButtonText* ArtifactWheelWindow::BtnForAd() const {
    return frames::ButtonAt(GetGameObject(), "Content/ForAd");
}

ui_views::ButtonTextIcon* ArtifactWheelWindow::BtnForMoney() const {
    engine::GameObject* found = GetGameObject().Find("Content/ForMoney");
    return found != nullptr ? found->GetComponent<ui_views::ButtonTextIcon>() : nullptr;
}

ui::ButtonText* ArtifactWheelWindow::BtnClose() const {
    return frames::ButtonAt(GetGameObject(), "Content/Close");
}

ui_views::ArtifactWheelView* ArtifactWheelWindow::Cell(std::size_t index) const {
    engine::GameObject* found = GetGameObject().Find(CellPath(index));
    return found != nullptr ? found->GetComponent<ui_views::ArtifactWheelView>() : nullptr;
}

// Stores the playfield and abilities before calling Prepare, which needs the playfield for the
// user, the random source and the pause.
void ArtifactWheelWindow::Init(battle::PlayfieldView* playfield, match::AbilitiesController& abilities) {
    m_playfield = engine::Handle<battle::PlayfieldView>(playfield);
    m_abilities = &abilities;
    if (ui::ButtonText* close = BtnClose()) {
        engine::Handle<ArtifactWheelWindow> self(this);
        close->SetOnClick([self] {
            if (ArtifactWheelWindow* window = self.Get()) {
                window->Close();
            }
        });
    }
    Prepare();
}

// Sets the window up for one spin. It runs from Init for the first round and again from OnComplete
// for the paid one, so it must reset whatever the previous round left behind; OnComplete then
// adjusts the buttons for the paid round.
void ArtifactWheelWindow::Prepare() {
    // GetRewardAnim skips cells listed here, so cells of the last spin must not remain.
    m_selected.clear();
    m_is_completed = false;
    SetShown(BtnClose(), false);
    battle::PlayfieldView* playfield = m_playfield.Get();
    // The battle stays paused from here until OnClose or OnDestroy releases it.
    m_pause.Hold(playfield, ClassName());
    SetShown(BtnForMoney(), false);
    SetShown(BtnForAd(), false);
    if (ui::ButtonText* ad = BtnForAd()) {
        ad->SetText(foundation::Localize(SPIN_FREE));
    }
    if (ui_views::ButtonTextIcon* money = BtnForMoney()) {
        money->SetText(foundation::Localize(SPIN));
    }
    const player::UserData* user = playfield != nullptr ? playfield->Player().User() : nullptr;
    std::vector<player::UserArtifact*> list;
    if (user != nullptr && user->Artifacts() != nullptr) {
        for (const auto& artifact : user->Artifacts()->All()) {
            list.push_back(artifact.get());
        }
    }
    if (playfield == nullptr || list.empty()) {
        // Nothing to draw from: the window goes at its first frame, adding nothing.
        core::GameLogger::warning(std::string(TAG) + "The player has no artifacts for the wheel; it closes");
        // Closing is left to the next Update, as Prepare can be running inside Init while the
        // window is still being opened.
        m_empty = true;
        m_random_artifact = nullptr;
        CanClose().SetValue(true);
        return;
    }
    engine::Random& random = playfield->Random();
    // Shuffling before the cut gives each artifact a chance of a cell when the player has more
    // than ITEMS_COUNT.
    random.Shuffle(list.begin(), list.end());
    if (list.size() > ITEMS_COUNT) {
        list.resize(ITEMS_COUNT);
    }
    // The winner is drawn before the list is padded, so an artifact repeated in several cells is
    // no likelier to win. Range must leave out its upper bound for this to stay a valid index.
    m_random_artifact = list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
    // Fixes the count before padding, so fillers come from the distinct artifacts: with 3 of them,
    // indices 0 to 2 are used however long the list grows.
    const std::size_t drawn = list.size();
    while (list.size() < ITEMS_COUNT) {
        list.push_back(list[static_cast<std::size_t>(random.Range(0, static_cast<int>(drawn)))]);
    }
    engine::GameObject& root = GetGameObject();
    frames::SetLabelAt(root, "Content/Title", foundation::Localize(TITLE));
    for (std::size_t i = 0; i < ITEMS_COUNT; ++i) {
        m_all_abilities[i] = list[i];
    }
    // One entry means one light per spin. The animation can run several lights in turn, but the
    // award in OnComplete is m_random_artifact, not this list.
    m_result_abilities = {m_random_artifact};
    if (engine::GameObject* checker = root.Find("Content/Ring/Checker")) {
        checker->SetActive(false);
    }
    if (ui::ButtonText* apply = ApplyButton()) {
        apply->GetGameObject().SetActive(true);
        apply->SetLocked(false);
        apply->SetText(foundation::Localize(SPIN));
        engine::Handle<ArtifactWheelWindow> self(this);
        apply->SetOnClick([self] {
            ArtifactWheelWindow* window = self.Get();
            // Covers a second tap that arrives although the button has been locked.
            if (window == nullptr || window->m_spinning) {
                return;
            }
            if (ui::ButtonText* button = window->ApplyButton()) {
                button->SetLocked(true);
            }
            window->GetRewardAnim();
        });
    }
    for (std::size_t i = 0; i < ITEMS_COUNT; ++i) {
        if (ui_views::ArtifactWheelView* cell = Cell(i)) {
            if (engine::Image* highlight = cell->HighlightImage()) {
                engine::Color color = highlight->Color();
                // Hides the highlight that ShowResult left white on the winning cell of the
                // previous round.
                color.a = 0.0f;
                highlight->SetColor(color);
            }
            cell->Init(m_all_abilities[i]);
        }
    }
    // The window is held open until OnComplete has awarded the artifact.
    CanClose().SetValue(false);
}

// Picks the cell where each light stops and the cell where the first one starts, then resets the
// phase state. Nothing is lit here; the first step comes with the next Update.
void ArtifactWheelWindow::GetRewardAnim() {
    battle::PlayfieldView* playfield = m_playfield.Get();
    if (playfield == nullptr || m_random_artifact == nullptr) {
        return;
    }
    engine::Random& random = playfield->Random();
    for (const player::UserArtifact* artifact : m_result_abilities) {
        std::vector<int> cells;
        for (std::size_t i = 0; i < ITEMS_COUNT; ++i) {
            // Padding can put the winner in several cells, and any of them may be the stop. Cells
            // already chosen are left out, so two results with the same artifact would stop on
            // different cells.
            if (m_all_abilities[i] == artifact &&
                std::find(m_selected.begin(), m_selected.end(), static_cast<int>(i)) == m_selected.end()) {
                cells.push_back(static_cast<int>(i));
            }
        }
        if (!cells.empty()) {
            m_selected.push_back(cells[static_cast<std::size_t>(random.Range(0, static_cast<int>(cells.size())))]);
        }
    }
    m_last_selected = m_selected;
    m_start_cell = random.Range(0, static_cast<int>(ITEMS_COUNT));
    // One zero is needed from the start because StepLight increments the last element.
    m_light_steps.assign(1, 0);
    m_light_index = 0;
    m_current = m_start_cell;
    // m_rounds counts how often the target cell has been lit. The first step lights the start cell
    // without counting it, so a start on the target begins at 1. With min_rounds 2 the target is
    // lit twice before the stop in both cases: counted 1, 2 from such a start, or 0, 1, 2 from
    // elsewhere.
    m_rounds = m_selected.empty() || m_current != m_selected.front() ? 0 : 1;
    // With no cell to stop on, the spin goes straight to its closing wait and still reaches
    // OnComplete.
    m_phase = m_selected.empty() ? Phase::LightEnd : Phase::Step;
    m_timer = 0.0f;
    m_spinning = true;
}

void ArtifactWheelWindow::Update() {
    // Carries out the close that Prepare asked for, and clears the flag first so that it is asked
    // for once.
    if (m_empty) {
        m_empty = false;
        Close();
        return;
    }
    if (!m_spinning) {
        return;
    }
    m_timer -= GetEngine().Time().delta_time;
    // One long frame can hold several steps. The phases add their delay to the timer instead of
    // setting it, so lateness carries over: with a delay of 0.1, a frame of 0.25 takes the timer
    // from 0 to -0.25, and three steps bring it to 0.05. m_spinning is tested again because
    // Advance can end the spin.
    while (m_spinning && m_timer <= 0.0f) {
        Advance();
    }
}

// Performs one transition of the spin. m_current is the next cell to light, so in Arrived it
// equals the target before the target is lit on that pass.
void ArtifactWheelWindow::Advance() {
    const int target = m_light_index < m_selected.size() ? m_selected[m_light_index] : -1;
    // Lights beyond the list reuse its last count: with two counts, the light at index 3 takes
    // index 1. For an empty list the subtraction wraps round, and the next line then takes 0
    // without indexing.
    const std::size_t rounds_index = std::min(m_light_index, MinRoundCounts.size() - 1);
    const int min_rounds = MinRoundCounts.empty() ? 0 : MinRoundCounts[rounds_index];
    switch (m_phase) {
    case Phase::Step:
        StepLight();
        m_phase = Phase::Arrived;
        break;
    case Phase::Arrived:
        if (m_current != target) {
            StepLight();
        } else if (m_rounds < min_rounds) {
            ++m_rounds;
            StepLight();
        } else {
            // Fades must be finished before ShowResult, since one still running on the winning
            // cell would wipe out the white set there.
            CompleteTweens();
            PlaySound(STOP_SOUND);
            ShowResult(target);
            m_timer += StepDelay;
            m_phase = Phase::LightEnd;
        }
        break;
    case Phase::LightEnd:
        if (m_light_index + 1 < m_selected.size()) {
            ++m_light_index;
            // The next light starts where the last one stopped.
            m_rounds = m_current == m_selected[m_light_index] ? 1 : 0;
            m_light_steps.push_back(0);
            m_phase = Phase::Step;
        } else {
            // Leaves the result in view for a while before OnComplete resets the wheel or closes
            // the window.
            m_timer += RESULT_WAIT;
            m_phase = Phase::Final;
        }
        break;
    case Phase::Final:
        // Cleared before OnComplete so that Update's loop stops and a following paid spin is not
        // refused as still running.
        m_spinning = false;
        OnComplete();
        break;
    }
}

// Lights the current cell, starts its fade and moves on. The position, the step count and the
// timer advance even when the cell or its image is missing, so the light still stops at the right
// place.
void ArtifactWheelWindow::StepLight() {
    const auto index = static_cast<std::size_t>(m_current);
    if (ui_views::ArtifactWheelView* cell = Cell(index)) {
        if (engine::Image* highlight = cell->HighlightImage()) {
            // On a further round this cell may still be fading; the old tween is stopped so that
            // two of them do not write the same alpha.
            if (auto running = m_tweens.find(index); running != m_tweens.end() && running->second.IsActive()) {
                running->second.Kill(false);
            }
            // The tween's callbacks can run after the image has gone, so they hold a handle and
            // not the raw pointer.
            engine::Handle<engine::Image> image(highlight);
            highlight->SetColor(engine::Color::White());
            PlaySound(TICK_SOUND);
            engine::Tween tween = GetEngine()
                                      .Tweens()
                                      .To([image] { return image ? image->Color().a : 0.0f; },
                                          [image](float alpha) {
                                              if (engine::Image* alive = image.Get()) {
                                                  engine::Color color = alive->Color();
                                                  color.a = alpha;
                                                  alive->SetColor(color);
                                              }
                                          },
                                          0.0f, HighlightFadeDuration)
                                      .SetLink(cell->GetGameObject())
                                      .OnComplete([image] {
                                          if (engine::Image* alive = image.Get()) {
                                              alive->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
                                          }
                                      });
            m_tweens[index] = tween;
        }
    }
    // Wraps from the last cell, ITEMS_COUNT - 1, back to 0.
    m_current = (m_current + 1) % static_cast<int>(ITEMS_COUNT);
    ++m_light_steps.back();
    m_timer += StepDelay;
}

// Brings the fades to their end instead of dropping them, so no cell stays half lit. Their
// callbacks touch just the images and must leave m_tweens alone, as it is being iterated.
void ArtifactWheelWindow::CompleteTweens() {
    for (auto& [index, tween] : m_tweens) {
        if (tween.IsActive()) {
            tween.Complete();
        }
    }
    m_tweens.clear();
}

// Marks the winning cell with a full highlight and the checker. There is one checker on the ring,
// so with several results it ends on the cell shown last.
void ArtifactWheelWindow::ShowResult(int cell) {
    ui_views::ArtifactWheelView* view = Cell(static_cast<std::size_t>(cell));
    if (view == nullptr) {
        return;
    }
    if (engine::Image* highlight = view->HighlightImage()) {
        highlight->SetColor(engine::Color::White());
    }
    engine::GameObject* checker = GetGameObject().Find("Content/Ring/Checker");
    if (checker == nullptr) {
        return;
    }
    checker->GetTransform().SetPosition(view->GetTransform().Position());
    // Shrunk to nothing before it is activated, so it does not appear at full size ahead of the
    // growth. The OutBack ease takes it slightly past 1 before it settles.
    checker->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    checker->SetActive(true);
    engine::Handle<engine::GameObject> target(checker);
    GetEngine()
        .Tweens()
        .To([target] { return target ? target->GetTransform().LocalScale() : engine::Vector3{1.0f, 1.0f, 1.0f}; },
            [target](engine::Vector3 scale) {
                if (engine::GameObject* alive = target.Get()) {
                    alive->GetTransform().SetLocalScale(scale);
                }
            },
            engine::Vector3{1.0f, 1.0f, 1.0f}, CHECKER_GROW)
        .SetEase(engine::Ease::OutBack)
        .SetLink(*checker);
}

// Jumps to the end of a running spin and leaves by the same OnComplete, so the award is the one
// the full animation would give. Outside a spin it does nothing.
void ArtifactWheelWindow::Skip() {
    if (!m_spinning) {
        return;
    }
    m_spinning = false;
    // As in Advance, the fades end before the results are painted.
    CompleteTweens();
    for (int cell : m_selected) {
        ShowResult(cell);
    }
    OnComplete();
}

void ArtifactWheelWindow::OnComplete() {
    // Lets one spin award once; Prepare clears the flag for the next.
    if (m_is_completed) {
        return;
    }
    m_is_completed = true;
    SetShown(BtnClose(), true);
    // Has to come before Prepare, which replaces m_random_artifact with the draw for the next
    // round.
    AddToBattle(m_playfield, m_abilities, m_random_artifact);
    // False for the first spin and set further down once that spin is over, so the second
    // completed spin closes the window.
    if (m_was_for_money) {
        CanClose().SetValue(true);
        Close();
        return;
    }
    // Draws the paid round's artifact at once, before any purchase. The lines after it undo what
    // Prepare sets for the plain spin: the apply button goes, and the window may be closed without
    // buying.
    Prepare();
    SetShown(ApplyButton(), false);
    CanClose().SetValue(true);
    m_was_for_money = true;
    SetShown(BtnForAd(), true);
    SetShown(BtnClose(), true);
    battle::PlayfieldView* playfield = m_playfield.Get();
    player::UserData* user = playfield != nullptr ? playfield->Player().User() : nullptr;
    player::UserBankPacks* packs = user != nullptr ? user->BankPacks() : nullptr;
    // m_empty means Prepare found nothing to draw and the window is about to close, so no offer is
    // made.
    if (playfield == nullptr || packs == nullptr || m_empty) {
        return;
    }
    const core::Settings& settings = playfield->Settings();
    SetShown(BtnForMoney(), true);
    engine::Handle<ArtifactWheelWindow> self(this);
    // Both buttons lead to BuyAndSpin and differ in the pack id and advert options they pass.
    BindPackOffer(BtnForAd(), BtnForMoney(), *packs, settings.ArtifactWheelForAdvertId,
                  settings.ArtifactWheelForMoneyId, TAG,
                  [self](std::int32_t pack_id, const std::optional<network::AdOptions>& options) {
                      if (ArtifactWheelWindow* window = self.Get()) {
                          window->BuyAndSpin(pack_id, options);
                      }
                  });
}

// Buys the pack and spins once the answer arrives. It returns without effect for an unknown pack,
// during another purchase or spin, and after the award.
void ArtifactWheelWindow::BuyAndSpin(std::int32_t pack_id, const std::optional<network::AdOptions>& ad_options) {
    battle::PlayfieldView* playfield = m_playfield.Get();
    player::UserData* user = playfield != nullptr ? playfield->Player().User() : nullptr;
    player::UserBankPacks* packs = user != nullptr ? user->BankPacks() : nullptr;
    const player::UserBankPackItem* pack = packs != nullptr ? packs->Get(pack_id) : nullptr;
    if (pack == nullptr || m_buying || m_spinning || m_is_completed) {
        return;
    }
    // A pack that is not null implies a playfield, so this needs no test of its own.
    player::PlayerContext* players = playfield->Context().players;
    // Applies to packs that have an item price; one without goes straight to the purchase.
    if (const std::optional<static_data::ItemCount> price = pack->PriceCount();
        price && players != nullptr && !players->Checks().EnoughItems(&*price, false, false)) {
        if (ui_views::ButtonTextIcon* money = BtnForMoney()) {
            ui::FloatingText::SpawnFloatingText(money->GetTransform().Position(), foundation::Localize(NOT_ENOUGH));
        }
        return;
    }
    // Set before Buy, so a second tap while the answer is pending does not buy again. Both
    // outcomes clear it.
    m_buying = true;
    engine::Handle<ArtifactWheelWindow> self(this);
    // What the purchase pays for is held by value: the answer may come after the window has gone.
    packs->Buy(*pack, ad_options)
        .Done(
            [self, playfield_handle = m_playfield, abilities = m_abilities,
             artifact = m_random_artifact](const std::vector<static_data::ItemCount>&) {
                ArtifactWheelWindow* window = self.Get();
                if (window == nullptr) {
                    // The player has paid, so the artifact goes to the battle even though there is
                    // no window left to show the spin.
                    AddToBattle(playfield_handle, abilities, artifact);
                    return;
                }
                window->m_buying = false;
                // Locked for good: the spin that follows is the last one and ends by closing the
                // window.
                for (ui::BasicButton* button : {static_cast<ui::BasicButton*>(window->BtnForAd()),
                                                static_cast<ui::BasicButton*>(window->BtnForMoney())}) {
                    if (button != nullptr) {
                        button->SetLocked(true);
                    }
                }
                SetShown(window->BtnClose(), false);
                // Neither the back key nor anything else closes it until the bought artifact is in.
                window->CanClose().SetValue(false);
                window->GetRewardAnim();
            },
            [self](const engine::Error& error) {
                // An empty error is passed over without a log line.
                if (!error.IsEmpty()) {
                    core::GameLogger::warning(std::string(TAG) + "The purchase failed: " + error.ToString());
                }
                if (ArtifactWheelWindow* window = self.Get()) {
                    // Allows another try. Buttons and CanClose were not changed for the purchase,
                    // so nothing else needs restoring.
                    window->m_buying = false;
                }
            });
}

// Plays nothing when there is no window service or it has no sound manager.
void ArtifactWheelWindow::PlaySound(const char* key) const {
    ui::WindowsController* service = WindowService();
    if (core::SoundManager* sound = service != nullptr ? service->Sound() : nullptr) {
        sound->PlaySound(key);
    }
}

void ArtifactWheelWindow::OnClose() {
    // OnDestroy releases too, for a window destroyed without being closed, so Release can run
    // twice for one window.
    m_pause.Release();
}

void ArtifactWheelWindow::OnDestroy() {
    // A spin under way when the window goes still gives its artifact.
    if (m_spinning && !m_is_completed) {
        // Both flags are set before the award, which marks the spin as finished and paid out. A
        // window destroyed before its spin began fails the test above and gives nothing.
        m_spinning = false;
        m_is_completed = true;
        AddToBattle(m_playfield, m_abilities, m_random_artifact);
    }
    m_pause.Release();
    ui::AbstractWindow::OnDestroy();
}

// Builds the popup the window works on. The child names are the link between the two: the
// accessors, Prepare and ShowResult find objects by these paths.
void RegisterArtifactWheelTemplate(engine::Engine& engine) {
    frames::RegisterWindowTemplate<ArtifactWheelWindow>(engine, [](engine::GameObject& root) {
        engine::Engine& engine_ref = root.GetEngine();
        engine::GameObject& content = *frames::MakePopup(root, {1000.0f, 1500.0f}).content;
        frames::Label(content, "Title", {900.0f, 100.0f}, {0.0f, 660.0f});
        engine::GameObject& ring = engine_ref.CreateObject("Ring", &content);
        frames::AddRect(ring, {900.0f, 900.0f}, {0.0f, 120.0f});
        for (std::size_t i = 0; i < ArtifactWheelWindow::ITEMS_COUNT; ++i) {
            // Starts at the top and goes clockwise: cell 0 has the angle pi/2 and lies at (0,
            // 380), and a cell a quarter of the way round has the angle 0 and lies at (380, 0).
            // The light follows the index, so it runs clockwise too.
            const double angle = std::numbers::pi / 2.0 - 2.0 * std::numbers::pi * static_cast<double>(i) /
                                                             static_cast<double>(ArtifactWheelWindow::ITEMS_COUNT);
            engine::GameObject& cell = frames::Box(
                ring, "Cell" + std::to_string(i), CELL_SIZE,
                {static_cast<float>(RING_RADIUS * std::cos(angle)), static_cast<float>(RING_RADIUS * std::sin(angle))});
            engine::GameObject& icon = frames::Box(cell, "Icon", {120.0f, 120.0f});
            icon.GetComponent<engine::Image>()->SetRaycastTarget(false);
            engine::GameObject& highlight = frames::Box(cell, "Highlight", CELL_SIZE);
            auto* highlight_image = highlight.GetComponent<engine::Image>();
            highlight_image->SetRaycastTarget(false);
            // Starts fully transparent; StepLight and ShowResult make it visible.
            highlight_image->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
            auto& view = cell.AddComponent<ui_views::ArtifactWheelView>();
            view.SetParts(icon.GetComponent<engine::Image>(), nullptr);
            view.SetHighlightImage(highlight_image);
        }
        engine::GameObject& checker = frames::Box(ring, "Checker", {170.0f, 170.0f});
        checker.GetComponent<engine::Image>()->SetRaycastTarget(false);
        // Hidden until ShowResult moves it onto the winning cell.
        checker.SetActive(false);
        frames::TextButton(content, "Apply", {0.0f, -500.0f});
        frames::TextButton(content, "ForAd", {-200.0f, -500.0f});
        frames::PriceButton(content, "ForMoney", {200.0f, -500.0f});
        frames::TextButton(content, "Close", {400.0f, 660.0f})
            .GetGameObject()
            .GetComponent<engine::RectTransform>()
            ->SetSizeDelta({120.0f, 120.0f});
        // Needs no parts handed over, as the window finds its children by path.
        root.AddComponent<ArtifactWheelWindow>();
    });
}

} // namespace windows
