#pragma once

#include "engine/content_catalog.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// Catalogs known by address, each listing some keys and taking some frames to load, and
// optionally failing. Records every address asked for; once a catalog has loaded, its keys are
// listed and located (resolved to the key itself, so tests register the content at that path).
class FakeContentCatalog : public engine::ContentCatalog {
public:
    // Progress climbs by 1/frames each frame; a catalog of 0 frames loads at once.
    void Add(std::string address, std::vector<std::string> keys, int frames = 1) {
        m_known.insert_or_assign(std::move(address), Known{std::move(keys), frames, {}});
    }
    void AddFailing(std::string address, std::string error, int frames = 1) {
        m_known.insert_or_assign(std::move(address), Known{{}, frames, std::move(error)});
    }
    void SetRuntimePath(std::string path) { m_runtime_path = std::move(path); }

    const std::vector<std::string>& Requested() const { return m_requested; }
    size_t Pending() const { return m_pending.size(); }

    bool Locate(std::string_view address, std::string* resolved_path) const override {
        if (std::find(m_keys.begin(), m_keys.end(), address) == m_keys.end()) {
            return false;
        }
        if (resolved_path) {
            *resolved_path = std::string(address);
        }
        return true;
    }
    std::vector<std::string> Keys() const override { return m_keys; }
    std::string RuntimePath() const override { return m_runtime_path; }

    // An unknown address fails at once.
    std::shared_ptr<engine::CatalogLoadOperation> LoadCatalog(std::string_view address) override {
        m_requested.emplace_back(address);
        auto load = std::make_shared<engine::CatalogLoadOperation>();
        auto known = m_known.find(std::string(address));
        if (known == m_known.end()) {
            load->Fail("no catalog at " + std::string(address));
            return load;
        }
        Running running{load, known->second, 0};
        if (running.catalog.frames <= 0) {
            Finish(running);
        } else {
            m_pending.push_back(std::move(running));
        }
        return load;
    }

    void AdvanceFrame() override {
        auto pending = std::move(m_pending);
        m_pending.clear();
        for (Running& running : pending) {
            ++running.frames_done;
            if (running.frames_done >= running.catalog.frames) {
                Finish(running);
            } else {
                running.load->ReportProgress(static_cast<float>(running.frames_done) /
                                             static_cast<float>(running.catalog.frames));
                m_pending.push_back(std::move(running));
            }
        }
    }

private:
    struct Known {
        std::vector<std::string> keys;
        int frames = 1;
        std::string error;
    };
    struct Running {
        std::shared_ptr<engine::CatalogLoadOperation> load;
        Known catalog;
        int frames_done = 0;
    };

    void Finish(Running& running) {
        if (!running.catalog.error.empty()) {
            running.load->Fail(running.catalog.error);
            return;
        }
        m_keys.insert(m_keys.end(), running.catalog.keys.begin(), running.catalog.keys.end());
        running.load->Succeed();
    }

    std::map<std::string, Known> m_known;
    std::vector<std::string> m_requested;
    std::vector<Running> m_pending;
    std::vector<std::string> m_keys;
    std::string m_runtime_path;
};

} // namespace test_support
