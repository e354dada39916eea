#pragma once

#include "core/assets_loader.h"
#include "core/sound_settings_source.h"
#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/object.h"
#include "engine/observable.h"
#include "engine/promise.h"
#include "engine/routine.h"
#include "engine/widgets/audio_clip.h"
#include "engine/widgets/audio_source.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace core {

// Background music and sound effects by key. Music follows the game's context (the lobby track,
// or the battle track while a playfield exists); effects are one-shots on a shared channel, and the
// same effect key is not started again while it still counts as playing. Clips come from the
// assets service's cache: music "sound/" + key, effects "sound/sfx/" + key.
class SoundManager : public engine::Component {
public:
    static constexpr const char* DefaultMusic = "vbj_menu_music";
    static constexpr const char* IngameMusic = "vbj_lvl_music";
    static constexpr float MinVolume = 0.0f;
    static constexpr float MaxVolume = 1.0f;
    // Volume changes are immediate; kept for callers that pass a duration.
    static constexpr float FadeDuration = 0.0f;
    // Taken off a clip's length for the gap between repeated plays.
    static constexpr float LoopSoundLengthOffset = 0.1f;
    // The shortest time a started effect counts as playing.
    static constexpr float MinDelayBetweenSameSounds = 0.1f;
    static constexpr float LimitedMusicVolume = 0.75f;

    // Error kind of a clip that did not load.
    static constexpr const char* NULL_CLIP_ERROR = "NullReference";

    SoundManager(AssetsLoader& assets, const SoundSettingsSource& settings);

    // Follows whether a battle playfield exists, for the life of the manager: at subscription and
    // at every change it calls PlayMusic with no key.
    void Init(const engine::Observable<bool>& has_playfield);

    // An empty key picks the lobby or the battle track.
    void PlayMusic(const std::string& key = "");
    void StopMusic(bool do_it_instantly);
    // play_only_if_not_playing is accepted for callers; the playing guard always applies.
    void PlaySound(const std::string& key, int repeats = 1, float volume_scale = 1.0f,
                   bool play_only_if_not_playing = false);
    void PlayLoopSound(const std::string& key);
    void StopLoopSound(const std::string& key);
    void StopAllLoopedSounds();
    void StopAllPlayingSounds();
    void ChangeMusic(bool is_music);
    void ChangeSound(bool is_sound);
    // The game is visible again (after an advert or a social network's screen).
    void OnActivate();
    // Something covers the game: silence everything.
    void OnDeactivate();
    bool IsMusicOff() const;
    bool IsSoundOff() const;

    void PlayBasicButtonClick();
    void UnitAttack();
    void MonsterDamage();
    void UnitAppear();
    void UnitMerge();
    void UnitSell();
    void GameOver();
    void Drop();
    void DropMoving();
    void BossClear();
    void LevelUp();
    void NewWave();
    void Warning();
    void UnitUpgrade();
    void WheelStop();
    void WheelTick();
    void SummonSuccess();
    void SummonFail();
    void ChestOpen();
    void RecruitAttack(const std::string& key);
    void RecruitGuardOff();
    void WinOpen() {}
    void WinClose() {}

    engine::AudioSource* MusicSource() const { return m_music_source.Get(); }
    engine::AudioSource* SoundSource() const { return m_sound_source.Get(); }
    engine::AudioSource* LoopSource(const std::string& key) const;
    const std::string& CurrentMusic() const { return m_current_music; }
    // Whether the effect key still counts as playing, so that it would not start again.
    bool IsPlaying(const std::string& key) const;
    bool IsLoopLoading(const std::string& key) const;

    // Loads a clip through the assets service's cache; a load that gives nothing rejects. A missing clip is warned
    // about and loaded once per path: later requests reject at once, silently, until the assets are unloaded.
    engine::Promise<std::shared_ptr<engine::AudioClip>> LoadClip(const std::string& path);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::AudioSource& MakeChannel(bool loop, float volume);
    void SwapMusic(const std::string& path, float volume);
    void PlayLoaded(const std::string& key, const std::shared_ptr<engine::AudioClip>& clip, int repeats,
                    float volume_scale);
    void StartLoop(const std::string& key, const std::shared_ptr<engine::AudioClip>& clip);
    bool ForgetLoopLoading(const std::string& key);
    engine::Routine Repeat(std::shared_ptr<engine::AudioClip> clip, int repeats, float gap, float volume_scale);
    double Now() const;
    // Whether the clip at the path did not load since the assets were last unloaded.
    bool IsKnownMissing(const std::string& path);
    static engine::Error MissingClip(const std::string& path);
    static void WarnLoadFailure(const engine::Error& error);

    AssetsLoader& m_assets;
    const SoundSettingsSource& m_settings;
    engine::Handle<engine::AudioSource> m_music_source;
    engine::Handle<engine::AudioSource> m_sound_source;
    std::string m_current_music;
    // Moves on with every music switch and stop, so that a slower earlier switch ends unheard.
    uint64_t m_music_switch = 0;
    bool m_has_playfield = false;
    engine::Disposable m_playfield_subscription;
    std::map<std::string, double> m_playing_sounds_end_time;
    std::vector<std::string> m_looped_sound_loading;
    std::map<std::string, engine::Handle<engine::AudioSource>> m_looped_sound_audio_sources;
    // Clips that did not load, since the assets' unload count was m_missing_unloads.
    std::set<std::string> m_missing_clips;
    uint64_t m_missing_unloads = 0;
    // The path of the effect being asked for, kept so that asking costs no allocation.
    std::string m_path_scratch;
};

} // namespace core
