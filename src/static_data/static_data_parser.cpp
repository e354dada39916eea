/*
 * Reads the named data files one after another into one StaticDataResponse and settles a promise
 * with it. Step loads the file at one index through LoadFile, then goes straight on or gives up a
 * frame first; the step past the last file adds the versions and the model data. A shared Run
 * carries the response, the promise and the time of the last yield across frames. An exception
 * during a read ends the chain with a rejection. The parser and its store must outlive the chain,
 * since the callbacks hold a plain pointer to the parser.
 */
#include "static_data/static_data_parser.h"

#include "engine/engine.h"
#include "engine/json_stream.h"
#include "foundation/utils_timing.h"
#include "static_data/file_resources_loader.h"
#include "static_data/file_versions_by_group.h"
#include "static_data/static_data_file_name.h"

#include <chrono>
#include <stdexcept>

namespace static_data {

namespace {

using engine::json::Json;

// The language whose texts stand in for a language file without texts.
constexpr std::string_view ENGLISH_TEXTS = "lang_en";

// A language file: its texts sit in one big object under "lang".
struct LanguageTexts {
    // Lets LoadTexts tell a file without a "lang" object from one that read properly.
    bool found = false;
    TextTable texts;
};

} // namespace

// Language files hold tens of thousands of texts: they stream straight into the text table, one member at a time.
// A text that is no string keeps its JSON form.
template <> struct JsonTextReader<LanguageTexts> {
    static LanguageTexts Read(std::string_view text) {
        LanguageTexts language;
        language.found = engine::json::ForEachMemberOf(text, "lang", [&](std::string_view key, Json&& value) {
            std::string line = value.is_string() ? std::move(value.get_ref<std::string&>()) : engine::json::Dump(value);
            // A key given twice keeps its last text, as a parsed object would.
            language.texts.insert_or_assign(std::string(key), std::move(line));
        });
        return language;
    }
};

namespace {

template <class T>
void LoadTable(FileVersionsByGroup& store, const std::string& name, std::optional<RecordTable<T>>& out,
               FileReadReport& report) {
    // Left unset for a table that is not essential, so an empty one is accepted as read.
    FileVersionsByGroup::Refusal<RecordTable<T>> refuse;
    if (StaticDataFileName::IsEssential(name)) {
        // A returned text is the reason for the refusal; nullopt accepts the table.
        refuse = [](const RecordTable<T>& table) -> std::optional<std::string> {
            return table.rows.empty() ? std::optional<std::string>("the table is empty") : std::nullopt;
        };
    }
    out = store.LoadJson<RecordTable<T>>(name, &report, refuse);
}

// The read error of a language file, for the rejection when no texts are left.
std::string ReadFailure(const std::string& name, const FileReadReport& report) {
    // An empty path means that no copy of the file was found, so there is nothing to describe.
    if (report.Path.empty()) {
        return name + " is missing";
    }
    return report.Describe() + ": " + report.Error.value_or("unreadable");
}

} // namespace

// Callbacks share this by shared_ptr, which keeps the response and the promise alive while the
// chain waits for a frame.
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
            // Milliseconds become seconds to match NEX_TICK_DELTA_TIME. Without an engine the time
            // stays 0, so no time seems to pass and the files are read without a yield.
            return engine != nullptr ? static_cast<double>(engine->GetClock().UtcNowMs()) / 1000.0 : 0.0;
        };
    }
    if (!m_yield) {
        m_yield = [] { return foundation::Utils::NextFrame(1); };
    }
}

std::optional<TextTable> StaticDataParser::LoadTexts(const std::string& name,
                                                                              FileReadReport& report) {
    std::optional<LanguageTexts> file = m_store.LoadJson<LanguageTexts>(name, &report);
    if (!file) {
        return std::nullopt;
    }
    if (!file->found) {
        // The file itself parsed, so the reason has to be written here for ReadFailure and the
        // load-time checks to see it.
        report.Error = "it has no \"lang\" object";
        return std::nullopt;
    }
    return std::move(file->texts);
}

void StaticDataParser::LoadFile(const std::string& name, StaticDataResponse& response) {
    namespace N = StaticDataFileName;
    StaticDataFiles& files = response.Files;
    // Creates the entry before the name is recognised; the last branch has to take it out again
    // for an unknown name.
    FileReadReport& report = response.Reads[name];
    const auto started = std::chrono::steady_clock::now();
    if (name == N::ITEMS) {
        LoadTable(m_store, name, files.ItemsJson, report);
    } else if (name == N::SETTINGS) {
        // Settings are one object and no record table, so the refusal of empty tables does not
        // apply.
        files.Settings = m_store.LoadJson<core::Settings>(name, &report);
    } else if (name == N::DROPS) {
        LoadTable(m_store, name, files.Drops, report);
    } else if (name == N::BANK) {
        LoadTable(m_store, name, files.Bank, report);
    } else if (name == N::LEVELS) {
        LoadTable(m_store, name, files.Levels, report);
    } else if (name == N::UNIT_TYPES) {
        LoadTable(m_store, name, files.UnitTypes, report);
    } else if (name == N::UNITS) {
        LoadTable(m_store, name, files.Units, report);
    } else if (name == N::MONSTERS) {
        LoadTable(m_store, name, files.Monsters, report);
    } else if (name == N::WAVES) {
        LoadTable(m_store, name, files.Waves, report);
    } else if (name == N::SUMMONS) {
        LoadTable(m_store, name, files.SummonsProbabilities, report);
    } else if (name == N::SKILL_PARAMETERS) {
        LoadTable(m_store, name, files.SkillParameters, report);
    } else if (name == N::SKILLS) {
        LoadTable(m_store, name, files.Skills, report);
    } else if (name == N::UNIT_UPGRADE_TYPES) {
        LoadTable(m_store, name, files.UnitUpgradeTypes, report);
    } else if (name == N::UNIT_UPGRADES) {
        LoadTable(m_store, name, files.UnitUpgrades, report);
    } else if (name == N::UNIT_LEVEL_COSTS) {
        LoadTable(m_store, name, files.UnitLevelCosts, report);
    } else if (name == N::ARTIFACTS) {
        LoadTable(m_store, name, files.Artifacts, report);
    } else if (name == N::MISSIONS) {
        LoadTable(m_store, name, files.Missions, report);
    } else if (name == N::PASS_LEVELS) {
        LoadTable(m_store, name, files.PassLevels, report);
    } else if (name == N::RECRUITS) {
        LoadTable(m_store, name, files.Recruits, report);
    } else if (name.rfind("lang", 0) == 0) {
        // Searching backwards from position 0 can match at the start only, which makes this a
        // prefix test.
        auto texts = LoadTexts(name, report);
        if (!texts && name != ENGLISH_TEXTS) {
            // Adding a second entry leaves the reference to the first valid, because a std::map
            // does not move its nodes.
            FileReadReport& english = response.Reads[std::string(ENGLISH_TEXTS)];
            texts = LoadTexts(std::string(ENGLISH_TEXTS), english);
            if (!texts) {
                // Step catches this and puts the file name in front, for example "Reading lang_de
                // failed: no texts: lang_de is missing; lang_en is missing".
                throw std::runtime_error("no texts: " + ReadFailure(name, report) + "; " +
                                         ReadFailure(std::string(ENGLISH_TEXTS), english));
            }
        }
        if (!texts) {
            throw std::runtime_error("no texts: " + ReadFailure(name, report));
        }
        files.Localization = std::move(*texts);
    } else {
        // The erase ends the life of what the report reference points to, so the return must
        // follow at once; it also keeps the unknown name out of the timings.
        response.Reads.erase(name);
        return;
    }
    response.ReadMilliseconds[name] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

void StaticDataParser::Step(std::shared_ptr<Run> run, std::size_t index) {
    // One past the last file is the closing step; an empty list of names comes here directly.
    if (index == m_file_names.size()) {
        try {
            const VersionTable versions = m_store.GetMaxFilesVersion();
            for (const auto& [name, version] : versions.Entries()) {
                run->result->Versions[name] = version;
            }
            // Model data that gives no value is no failure: the response then carries a default
            // ModelVersionData.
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
    // Measured after each file: with the last yield at 10.0 s, a file done at 10.15 goes straight
    // on and one done at 10.25 yields. A single slow file is not interrupted.
    if (now - run->last_yield <= NEX_TICK_DELTA_TIME) {
        Step(std::move(run), index + 1);
        return;
    }
    if (run->total > 0 && run->progress) {
        // Progress is told at yields only and uses the index of the file just read: of 20 files,
        // the first gives 0 and the last 0.95, so 1 is not reported.
        run->progress(static_cast<float>(index) / static_cast<float>(run->total));
    }
    m_yield().Done(
        [this, run, index] {
            // The time is taken anew after the wait, so the frame itself does not use up the next
            // reading period.
            run->last_yield = m_real_time();
            Step(run, index + 1);
        },
        [run](const engine::Error& error) { run->promise.Reject(error); });
}

engine::Promise<std::shared_ptr<StaticDataResponse>> StaticDataParser::Parse(std::function<void(float)> progress) {
    auto run = std::make_shared<Run>();
    run->progress = std::move(progress);
    // Must be set before the first step; the initial 0 would make the first file look overdue and
    // force a yield.
    run->last_yield = m_real_time();
    run->total = m_file_names.size();
    // The handle is copied first because run is moved into Step, which may already have settled
    // the promise when it returns.
    auto promise = run->promise;
    Step(std::move(run), 0);
    return promise;
}

} // namespace static_data
