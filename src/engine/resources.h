#pragma once

#include "engine/async_operation.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

// A text (or bytes) resource, such as a built-in data table.
struct TextAsset {
    std::string name;
    std::string text;
};

// The asset of a finished load, typed at the call site.
class LoadedAsset {
public:
    LoadedAsset() = default;
    LoadedAsset(std::shared_ptr<void> value, std::type_index type) : m_value(std::move(value)), m_type(type) {}

    template <class T> std::shared_ptr<T> As() const {
        if (!m_value || m_type != std::type_index(typeid(T))) {
            return nullptr;
        }
        return std::static_pointer_cast<T>(m_value);
    }
    explicit operator bool() const { return static_cast<bool>(m_value); }
    std::type_index Type() const { return m_type; }

private:
    std::shared_ptr<void> m_value;
    std::type_index m_type = std::type_index(typeid(void));
};

class ResourceRequest : public AsyncOperation {
public:
    const LoadedAsset& Asset() const { return m_asset; }
    template <class T> std::shared_ptr<T> As() const { return m_asset.As<T>(); }

private:
    friend class Resources;
    LoadedAsset m_asset;
    int m_frames_left = 0;
    int m_frames_total = 0;
};

// The built-in resources: each path names a factory that makes its asset. Loads are synchronous or
// spread over frames (AdvanceFrame, called once a frame by the engine).
class Resources {
public:
    template <class T> void Register(std::string path, std::function<std::shared_ptr<T>()> factory) {
        m_entries.insert_or_assign(std::move(path), Entry{std::type_index(typeid(T)), [f = std::move(factory)] {
                                                              return std::static_pointer_cast<void>(f());
                                                          }});
    }
    void RegisterText(std::string path, std::string text);
    // Every file under the folder becomes a text resource at prefix + its relative path without the
    // extension ("Static/grp_0/units" for units.json); read on first load.
    void AddTextFolder(const std::filesystem::path& folder, const std::string& prefix);
    bool Exists(std::string_view path) const { return m_entries.find(path) != m_entries.end(); }
    void Remove(std::string_view path);

    // Null when the path is unknown or holds another type.
    template <class T> std::shared_ptr<T> Load(std::string_view path) const { return LoadAny(path).As<T>(); }
    LoadedAsset LoadAny(std::string_view path) const;

    // Finishes after LoadFrames(path) frames (default 1) with its progress growing each frame;
    // an unknown path finishes with an empty asset.
    std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path);
    void SetLoadFrames(std::string path, int frames);
    void AdvanceFrame();
    size_t PendingLoads() const { return m_pending.size(); }

private:
    struct Entry {
        std::type_index type;
        std::function<std::shared_ptr<void>()> make;
    };
    std::map<std::string, Entry, std::less<>> m_entries;
    std::map<std::string, int, std::less<>> m_load_frames;
    std::vector<std::shared_ptr<ResourceRequest>> m_pending;
    std::vector<std::string> m_pending_paths;
};

} // namespace engine
