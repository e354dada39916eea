#include "static_data/static_data_parser.h"

#include "engine/engine.h"
#include "foundation/utils_timing.h"
#include "static_data/file_resources_loader.h"
#include "static_data/file_versions_by_group.h"
#include "static_data/static_data_file_name.h"

#include <chrono>
#include <stdexcept>

namespace static_data {

namespace {

using engine::json::Json;

std::optional<std::map<std::string, std::string>> LangMember(const std::optional<Json>& file) {
    if (!file || !file->is_object()) {
        return std::nullopt;
    }
    const Json* lang = engine::json::Find(*file, "lang");
    if (lang == nullptr || !lang->is_object()) {
        return std::nullopt;
    }
    std::map<std::string, std::string> texts;
    for (const auto& [key, value] : lang->items()) {
        texts[key] = value.is_string() ? value.get<std::string>() : engine::json::Dump(value);
    }
    return texts;
}

template <class T>
void LoadTable(FileVersionsByGroup& store, const std::string& name, std::optional<RecordTable<T>>& out) {
    out = store.LoadJson<RecordTable<T>>(name);
}

} // namespace

struct StaticDataParser::Run {
    std::function<void(float)> progress;
    double last_yield = 0.0;
    std::size_t total = 0;
    std::shared_ptr<StaticDataResponse> result = std::make_shared<StaticDataResponse>();
    engine::Promise<std::shared_ptr<StaticDataResponse>> promise;
};

StaticDataParser::StaticDataParser(std::vector<std::string> file_names, FileVersionsByGroup& store, RealTime real_time,
                                   FrameYield yield)
    : m_file_names(std::move(file_names)), m_store(store), m_real_time(std::move(real_time)),
      m_yield(std::move(yield)) {
    if (!m_real_time) {
        m_real_time = [] {
            engine::Engine* engine = engine::Engine::Current();
            return engine != nullptr ? static_cast<double>(engine->GetClock().UtcNowMs()) / 1000.0 : 0.0;
        };
    }
    if (!m_yield) {
        m_yield = [] { return foundation::Utils::NextFrame(1); };
    }
}

void StaticDataParser::LoadFile(const std::string& name, StaticDataResponse& response) {
    namespace N = StaticDataFileName;
    StaticDataFiles& files = response.Files;
    const auto started = std::chrono::steady_clock::now();
    if (name == N::ITEMS) {
        LoadTable(m_store, name, files.ItemsJson);
    } else if (name == N::SETTINGS) {
        files.Settings = m_store.LoadJson<core::Settings>(name);
    } else if (name == N::DROPS) {
        LoadTable(m_store, name, files.Drops);
    } else if (name == N::BANK) {
        LoadTable(m_store, name, files.Bank);
    } else if (name == N::LEVELS) {
        LoadTable(m_store, name, files.Levels);
    } else if (name == N::UNIT_TYPES) {
        LoadTable(m_store, name, files.UnitTypes);
    } else if (name == N::UNITS) {
        LoadTable(m_store, name, files.Units);
    } else if (name == N::MONSTERS) {
        LoadTable(m_store, name, files.Monsters);
    } else if (name == N::WAVES) {
        LoadTable(m_store, name, files.Waves);
    } else if (name == N::SUMMONS) {
        LoadTable(m_store, name, files.SummonsProbabilities);
    } else if (name == N::SKILL_PARAMETERS) {
        LoadTable(m_store, name, files.SkillParameters);
    } else if (name == N::SKILLS) {
        LoadTable(m_store, name, files.Skills);
    } else if (name == N::UNIT_UPGRADE_TYPES) {
        LoadTable(m_store, name, files.UnitUpgradeTypes);
    } else if (name == N::UNIT_UPGRADES) {
        LoadTable(m_store, name, files.UnitUpgrades);
    } else if (name == N::UNIT_LEVEL_COSTS) {
        LoadTable(m_store, name, files.UnitLevelCosts);
    } else if (name == N::ARTIFACTS) {
        LoadTable(m_store, name, files.Artifacts);
    } else if (name == N::MISSIONS) {
        LoadTable(m_store, name, files.Missions);
    } else if (name == N::PASS_LEVELS) {
        LoadTable(m_store, name, files.PassLevels);
    } else if (name == N::RECRUITS) {
        LoadTable(m_store, name, files.Recruits);
    } else if (name.rfind("lang", 0) == 0) {
        auto texts = LangMember(m_store.LoadJson<Json>(name));
        if (!texts) {
            texts = LangMember(m_store.LoadJson<Json>("lang_en"));
        }
        if (!texts) {
            throw std::runtime_error("Neither " + name + " nor lang_en has a \"lang\" member");
        }
        files.Localization = std::move(*texts);
    } else {
        return;
    }
    response.ReadMilliseconds[name] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

void StaticDataParser::Step(std::shared_ptr<Run> run, std::size_t index) {
    if (index == m_file_names.size()) {
        try {
            const VersionTable versions = m_store.GetMaxFilesVersion();
            for (const auto& [name, version] : versions.Entries()) {
                run->result->Versions[name] = version;
            }
            run->result->ModelVersion =
                m_store.LoadJson<ModelVersionData>(FileResourcesLoader::MODEL_DATA_FILE).value_or(ModelVersionData());
        } catch (const std::exception& e) {
            run->promise.Reject(engine::Error("StaticData", e.what()));
            return;
        }
        run->promise.Resolve(run->result);
        return;
    }
    try {
        LoadFile(m_file_names[index], *run->result);
    } catch (const std::exception& e) {
        run->promise.Reject(engine::Error("StaticData", "Reading " + m_file_names[index] + " failed: " + e.what()));
        return;
    }
    const double now = m_real_time();
    if (now - run->last_yield <= NEX_TICK_DELTA_TIME) {
        Step(std::move(run), index + 1);
        return;
    }
    if (run->total > 0 && run->progress) {
        run->progress(static_cast<float>(index) / static_cast<float>(run->total));
    }
    m_yield().Done(
        [this, run, index] {
            run->last_yield = m_real_time();
            Step(run, index + 1);
        },
        [run](const engine::Error& error) { run->promise.Reject(error); });
}

engine::Promise<std::shared_ptr<StaticDataResponse>> StaticDataParser::Parse(std::function<void(float)> progress) {
    auto run = std::make_shared<Run>();
    run->progress = std::move(progress);
    run->last_yield = m_real_time();
    run->total = m_file_names.size();
    auto promise = run->promise;
    Step(std::move(run), 0);
    return promise;
}

} // namespace static_data
