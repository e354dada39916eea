/*
 * Plays music on one looping channel, effects as one-shots on a second, and each looped effect on
 * a channel of its own. Requests pass the player's settings, load their clip through LoadClip and
 * finish in a callback, which may run much later. Callbacks therefore hold a handle to the manager
 * and check again whatever may have changed: the music switch counter, the list of loading loops,
 * the end times of effects and the sound setting. Awake has to create the two shared channels
 * before music or one-shots can be heard.
 */
#include "core/sound_manager.h"

#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/tween_manager.h"

#include <algorithm>

namespace core {

namespace {

constexpr const char* MUSIC_FOLDER = "sound/";
constexpr const char* SFX_FOLDER = "sound/sfx/";

} // namespace

// Both arguments are kept as references and not owned, so they must outlive the manager.
SoundManager::SoundManager(AssetsLoader& assets, const SoundSettingsSource& settings)
    : m_assets(assets), m_settings(settings) {}

void SoundManager::Awake() {
    // Music starts at volume 0 and is raised by SwapMusic once a clip is in place. The effects
    // channel stays at 1, leaving loudness to the volume_scale of each request.
    m_music_source = &MakeChannel(true, 0.0f);
    m_sound_source = &MakeChannel(false, 1.0f);
}

void SoundManager::OnDestroy() {
    // Dropped first, so that a playfield change cannot start music during teardown.
    m_playfield_subscription.Dispose();
    if (engine::AudioSource* music = m_music_source.Get()) {
        GetEngine().Tweens().KillByTarget(music);
    }
    for (auto& [key, source] : m_looped_sound_audio_sources) {
        if (engine::AudioSource* channel = source.Get()) {
            channel->Stop();
        }
    }
    m_looped_sound_audio_sources.clear();
}

engine::AudioSource& SoundManager::MakeChannel(bool loop, float volume) {
    auto& channel = GetGameObject().AddComponent<engine::AudioSource>();
    // A new channel stays silent until Play or PlayOneShot is called on it.
    channel.SetPlayOnAwake(false);
    channel.SetLoop(loop);
    channel.SetVolume(volume);
    return channel;
}

double SoundManager::Now() const {
    return GetEngine().Time().time;
}

bool SoundManager::IsMusicOff() const {
    // The order matters: IsMusic() is not asked until the settings exist.
    return !m_settings.HasSettings() || !m_settings.IsMusic();
}

bool SoundManager::IsSoundOff() const {
    return !m_settings.HasSettings() || !m_settings.IsSound();
}

void SoundManager::Init(const engine::Observable<bool>& has_playfield) {
    // A repeated Init replaces the earlier subscription, so one playfield change does not call
    // PlayMusic twice.
    m_playfield_subscription.Dispose();
    engine::Handle<SoundManager> self(this);
    m_playfield_subscription = has_playfield.Subscribe([self](const bool& present) {
        if (SoundManager* manager = self.Get()) {
            // Set before PlayMusic, which picks the track by it. It is updated even while music is
            // off, so switching music on later finds the right track.
            manager->m_has_playfield = present;
            manager->PlayMusic();
        }
    });
}

engine::Promise<std::shared_ptr<engine::AudioClip>> SoundManager::LoadClip(const std::string& path) {
    using Result = engine::Promise<std::shared_ptr<engine::AudioClip>>;
    if (IsKnownMissing(path)) {
        // Warned and loaded once; tried again once the assets have been unloaded.
        return Result::Rejected(MissingClip(path));
    }
    engine::Handle<SoundManager> self(this);
    return m_assets.LoadAndCache<engine::AudioClip>(path).Then(
        [self, path](const std::shared_ptr<engine::AudioClip>& clip) -> Result {
            if (clip) {
                return Result::Resolved(clip);
            }
            SoundManager* manager = self.Get();
            // insert().second is true just for the first failure of a path, so two loads of the
            // same path running together give one warning. Without a manager there is no record,
            // and the warning is logged.
            const bool first = manager == nullptr || manager->m_missing_clips.insert(path).second;
            const engine::Error error = MissingClip(path);
            if (first) {
                GameLogger::warning(error.Message());
            }
            return Result::Rejected(error);
        });
}

bool SoundManager::IsKnownMissing(const std::string& path) {
    // The record is dropped lazily: the first question after the unload count has moved clears it,
    // and each path gets a new attempt.
    if (m_missing_unloads != m_assets.Unloads()) {
        m_missing_unloads = m_assets.Unloads();
        m_missing_clips.clear();
    }
    return m_missing_clips.count(path) != 0;
}

engine::Error SoundManager::MissingClip(const std::string& path) {
    return engine::Error(NULL_CLIP_ERROR, "Audio clip at " + path +
                                              " is null. Does the file exist and is it part of the content catalogs?");
}

void SoundManager::WarnLoadFailure(const engine::Error& error) {
    // A missing clip was warned about by LoadClip, once.
    if (error.Kind() != NULL_CLIP_ERROR) {
        GameLogger::warning(error.Message());
    }
}

void SoundManager::PlayMusic(const std::string& key) {
    const bool enabled = !IsMusicOff();
    GameLogger::debug(std::string("Play music. Enabled = ") + (enabled ? "True" : "False"));
    if (!enabled) {
        return;
    }
    // With an empty key and a playfield present this gives "vbj_lvl_music", loaded from
    // "sound/vbj_lvl_music".
    const std::string music = key.empty() ? (m_has_playfield ? IngameMusic : DefaultMusic) : key;
    // Asking for the current track again does not restart it. The name is recorded before the clip
    // has loaded, so a repeat during loading is dropped as well.
    if (music == m_current_music) {
        return;
    }
    m_current_music = music;
    const std::string path = MUSIC_FOLDER + music;
    GameLogger::debug("Play music " + path);
    SwapMusic(path, LimitedMusicVolume);
}

void SoundManager::SwapMusic(const std::string& path, float volume) {
    engine::AudioSource* channel = m_music_source.Get();
    if (!channel) {
        return;
    }
    // Each switch takes a new number and its callbacks compare it. If track A takes 5 and track B
    // takes 6, A's clip arriving late finds 5 != 6 and is ignored, whichever loads first.
    const uint64_t generation = ++m_music_switch;
    GetEngine().Tweens().KillByTarget(channel);
    // The previous clip is muted rather than stopped; it stays on the channel until the new one
    // replaces it.
    channel->SetVolume(MinVolume);
    engine::Handle<SoundManager> self(this);
    LoadClip(path).Done(
        [self, generation, volume](const std::shared_ptr<engine::AudioClip>& clip) {
            SoundManager* manager = self.Get();
            if (!manager || generation != manager->m_music_switch) {
                return;
            }
            if (engine::AudioSource* source = manager->m_music_source.Get()) {
                source->SetClip(clip);
                source->Play();
                source->SetVolume(volume);
            }
        },
        [self, generation](const engine::Error& error) {
            WarnLoadFailure(error);
            // Forget the track so that the next request tries it again instead of keeping silence.
            SoundManager* manager = self.Get();
            // The number is checked here too, so that a late failure of an older switch does not
            // erase the name of the newer track.
            if (manager && generation == manager->m_music_switch) {
                manager->m_current_music.clear();
            }
        });
}

void SoundManager::StopMusic(bool do_it_instantly) {
    engine::AudioSource* channel = m_music_source.Get();
    GameLogger::debug("StopMusic " + (channel ? channel->Name() : std::string()));
    if (!channel) {
        return;
    }
    if (!do_it_instantly) {
        channel->SetVolume(MinVolume);
    }
    channel->SetVolume(MinVolume);
    channel->Stop();
    GetEngine().Tweens().KillByTarget(channel);
    // Moving the counter on discards a clip still loading, which would otherwise start after the
    // stop. Clearing the name lets PlayMusic start the same track again instead of taking it for
    // the current one.
    ++m_music_switch;
    m_current_music.clear();
}

bool SoundManager::IsPlaying(const std::string& key) const {
    auto it = m_playing_sounds_end_time.find(key);
    // The comparison is strict: at the exact end time the key is free again. Old entries stay in
    // the map and are overwritten by the next play.
    return it != m_playing_sounds_end_time.end() && it->second > Now();
}

void SoundManager::PlaySound(const std::string& key, int repeats, float volume_scale,
                             bool /*play_only_if_not_playing*/) {
    // Tested before loading, so a refused request costs no load. The end time is set when the clip
    // arrives, which is why PlayLoaded repeats the IsPlaying test.
    if (IsSoundOff() || repeats <= 0 || key.empty() || IsPlaying(key)) {
        return;
    }
    // A clip known to be missing was warned about once; asking again would only build a rejection nobody reads.
    m_path_scratch.assign(SFX_FOLDER);
    m_path_scratch.append(key);
    if (IsKnownMissing(m_path_scratch)) {
        return;
    }
    engine::Handle<SoundManager> self(this);
    // LoadClip gets its own copy, because the next PlaySound overwrites the scratch string.
    LoadClip(std::string(m_path_scratch))
        .Done(
            [self, key, repeats, volume_scale](const std::shared_ptr<engine::AudioClip>& clip) {
                if (SoundManager* manager = self.Get()) {
                    manager->PlayLoaded(key, clip, repeats, volume_scale);
                }
            },
            [](const engine::Error& error) { WarnLoadFailure(error); });
}

void SoundManager::PlayLoaded(const std::string& key, const std::shared_ptr<engine::AudioClip>& clip, int repeats,
                              float volume_scale) {
    // Another request of the same key may have started while this clip was loading.
    if (IsPlaying(key)) {
        return;
    }
    // A clip shorter than the offset repeats on the next frames instead of going back in time.
    const float gap = std::max(0.0f, clip->Length() - LoopSoundLengthOffset);
    // The time covers the starts of the repeats, not the full sound. At time 10, a 0.6 s clip
    // played 3 times has a gap of 0.5 and ends at 10 + 0.1 + 0.5 * 2 = 11.1. A single play ends at
    // 10.1 whatever the clip's length, so the same key may overlap its own tail.
    m_playing_sounds_end_time[key] =
        Now() + MinDelayBetweenSameSounds + static_cast<double>(gap) * static_cast<double>(repeats - 1);
    if (repeats == 1) {
        engine::AudioSource* channel = m_sound_source.Get();
        // Asked again because the player may have switched sound off while the clip was loading.
        if (channel && !IsSoundOff()) {
            channel->PlayOneShot(clip, volume_scale);
        }
        return;
    }
    StartRoutine(Repeat(clip, repeats, gap, volume_scale));
}

// The clip is taken by value: the coroutine keeps its own shared pointer, so the clip outlives the
// caller's reference across the waits.
engine::Routine SoundManager::Repeat(std::shared_ptr<engine::AudioClip> clip, int repeats, float gap,
                                     float volume_scale) {
    for (int played = 0; played < repeats; ++played) {
        // The channel and the setting are read anew for each repeat, as both may change during a
        // wait.
        engine::AudioSource* channel = m_sound_source.Get();
        if (!channel || IsSoundOff()) {
            co_return;
        }
        channel->PlayOneShot(clip, volume_scale);
        // There is no wait after the last play, so the routine ends at once.
        if (played + 1 < repeats) {
            co_await engine::WaitForSeconds(gap);
        }
    }
}

void SoundManager::PlayLoopSound(const std::string& key) {
    // Just a key still loading is refused. One that is already playing is loaded again, and
    // StartLoop then replaces its channel.
    if (IsSoundOff() || key.empty() || IsLoopLoading(key)) {
        return;
    }
    const std::string path = SFX_FOLDER + key;
    GameLogger::debug("Play loop sound " + path);
    // Must come before LoadClip: StartLoop ignores a key that is not on this list, and a callback
    // may find its clip ready at once.
    m_looped_sound_loading.push_back(key);
    engine::Handle<SoundManager> self(this);
    LoadClip(path).Done(
        [self, key](const std::shared_ptr<engine::AudioClip>& clip) {
            if (SoundManager* manager = self.Get()) {
                manager->StartLoop(key, clip);
            }
        },
        [self, key](const engine::Error& error) {
            WarnLoadFailure(error);
            // A key left as loading could never be started again.
            if (SoundManager* manager = self.Get()) {
                manager->ForgetLoopLoading(key);
            }
        });
}

void SoundManager::StartLoop(const std::string& key, const std::shared_ptr<engine::AudioClip>& clip) {
    if (!ForgetLoopLoading(key)) {
        return; // stopped while it was loading
    }
    // Checked after the key has left the loading list, so a loop refused here can be requested
    // again.
    if (IsSoundOff() || !clip) {
        return;
    }
    // An earlier loop of the same key is stopped and its channel destroyed; otherwise it would
    // play on with no entry left to stop it by.
    if (auto earlier = m_looped_sound_audio_sources.find(key); earlier != m_looped_sound_audio_sources.end()) {
        if (engine::AudioSource* channel = earlier->second.Get()) {
            channel->Stop();
            GetEngine().Destroy(*channel);
        }
        m_looped_sound_audio_sources.erase(earlier);
    }
    engine::AudioSource& channel = MakeChannel(true, MaxVolume);
    channel.SetClip(clip);
    channel.Play();
    m_looped_sound_audio_sources[key] = &channel;
}

// The result tells StartLoop whether the key was still wanted. PlayLoopSound never adds a key
// twice, so removing one match is enough.
bool SoundManager::ForgetLoopLoading(const std::string& key) {
    auto it = std::find(m_looped_sound_loading.begin(), m_looped_sound_loading.end(), key);
    if (it == m_looped_sound_loading.end()) {
        return false;
    }
    m_looped_sound_loading.erase(it);
    return true;
}

bool SoundManager::IsLoopLoading(const std::string& key) const {
    return std::find(m_looped_sound_loading.begin(), m_looped_sound_loading.end(), key) != m_looped_sound_loading.end();
}

engine::AudioSource* SoundManager::LoopSource(const std::string& key) const {
    auto it = m_looped_sound_audio_sources.find(key);
    // Null covers an unknown key, a loop still loading and a channel that has been destroyed.
    return it == m_looped_sound_audio_sources.end() ? nullptr : it->second.Get();
}

void SoundManager::StopLoopSound(const std::string& key) {
    if (key.empty()) {
        return;
    }
    // Cancels a loop whose clip is still loading: StartLoop will no longer find the key and will
    // not play it. This runs before the map lookup, which returns early for such a loop.
    ForgetLoopLoading(key);
    auto it = m_looped_sound_audio_sources.find(key);
    if (it == m_looped_sound_audio_sources.end()) {
        GameLogger::debug("Has not looped sound to stop: " + key);
        return;
    }
    if (engine::AudioSource* channel = it->second.Get()) {
        channel->Stop();
        GetEngine().Destroy(*channel);
    }
    m_looped_sound_audio_sources.erase(it);
    GameLogger::debug("Stop loop sound: " + key);
}

void SoundManager::StopAllLoopedSounds() {
    for (auto& [key, source] : m_looped_sound_audio_sources) {
        if (engine::AudioSource* channel = source.Get()) {
            channel->Stop();
            GetEngine().Destroy(*channel);
        }
    }
    // Cleared after the loop, since erasing entries inside it would invalidate the iteration.
    m_looped_sound_audio_sources.clear();
    GameLogger::debug("All looped sounds stopped.");
}

void SoundManager::StopAllPlayingSounds() {
    if (engine::AudioSource* channel = m_sound_source.Get()) {
        // Recorded end times are kept, so a key cut short still counts as playing until its time
        // has passed.
        channel->Stop();
    }
}

void SoundManager::ChangeMusic(bool is_music) {
    if (is_music) {
        // No key is passed, so the track follows the playfield; a track requested by name before
        // the stop is not resumed.
        PlayMusic();
    } else {
        StopMusic(true);
    }
}

void SoundManager::ChangeSound(bool is_sound) {
    // Switching sound on starts nothing by itself: loops stopped earlier have to be requested
    // again.
    if (is_sound) {
        return;
    }
    StopAllLoopedSounds();
    StopAllPlayingSounds();
    // Repeated effects still to come fall silent too.
    StopAllRoutines();
}

void SoundManager::OnActivate() {
    if (!m_settings.HasSettings()) {
        return;
    }
    ChangeMusic(m_settings.IsMusic());
    ChangeSound(m_settings.IsSound());
}

void SoundManager::OnDeactivate() {
    // The player's settings are not touched, which lets OnActivate read them and restore what was
    // allowed.
    ChangeMusic(false);
    ChangeSound(false);
}

void SoundManager::PlayBasicButtonClick() {
    PlaySound("vbj_btn_click", 1, 0.7f);
}
void SoundManager::UnitAttack() {
    // The drawn number becomes part of the key: 2 gives "vbj_unit_attack2". Each variant has its
    // own end time, so two different ones may overlap while the same one is held back.
    PlaySound("vbj_unit_attack" + std::to_string(GetEngine().GetRandom().Range(0, 6)), 1, 0.3f);
}
void SoundManager::MonsterDamage() {
    PlaySound("vbj_enemy_damage" + std::to_string(GetEngine().GetRandom().Range(1, 3)), 1, 0.3f);
}
void SoundManager::UnitAppear() {
    // The defaults apply here and in the similar methods below: one play at volume scale 1,
    // dropped if the key still counts as playing.
    PlaySound("vbj_unit_appear");
}
void SoundManager::UnitMerge() {
    PlaySound("vbj_unit_merge");
}
void SoundManager::UnitSell() {
    PlaySound("vbj_unit_sell");
}
void SoundManager::GameOver() {
    PlaySound("vbj_game_over");
}
void SoundManager::Drop() {
    PlaySound("vbj_reward_appear");
}
void SoundManager::DropMoving() {
    PlaySound("vbj_reward_moving");
}
void SoundManager::BossClear() {
    PlaySound("vbj_boss_clear");
}
void SoundManager::LevelUp() {
    PlaySound("vbj_lvl_up");
}
void SoundManager::NewWave() {
    PlaySound("vbj_new_wave");
}
void SoundManager::Warning() {
    PlaySound("vbj_warning_tmm");
}
void SoundManager::UnitUpgrade() {
    PlaySound("vbj_unit_ui_upgrade");
}
void SoundManager::WheelStop() {
    PlaySound("vbj_wheel_spin_stop");
}
void SoundManager::WheelTick() {
    PlaySound("vbj_wheel_spin_tick");
}
void SoundManager::SummonSuccess() {
    PlaySound("vbj_drum_success");
}
void SoundManager::SummonFail() {
    PlaySound("vbj_drum_fail");
}
void SoundManager::ChestOpen() {
    PlaySound("mc_chest_opening");
}
void SoundManager::RecruitAttack(const std::string& key) {
    // The caller supplies the key without its folder; PlaySound ignores an empty one.
    PlaySound(key);
}
void SoundManager::RecruitGuardOff() {
    PlaySound("vbj_recruit_guardOff");
}

} // namespace core
