/*
 * Keeps a table from path to a factory with its type, and serves loads from it directly or over
 * several frames. Text registered in memory is captured by its factory, while folder files are
 * opened only when a load runs the factory. Synchronous and frame-spread loads both end in
 * LoadAny, so an unknown path and a factory that returns null give the same empty asset.
 */
#include "engine/resources.h"

#include <fstream>
#include <sstream>

namespace engine {

void Resources::RegisterText(std::string path, std::string text) {
    // The name is the part after the last slash: "Static/grp_0/units" gives "units", and a path
    // without a slash is kept whole. It has to be taken before path is moved into Register.
    std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    auto asset = std::make_shared<TextAsset>(TextAsset{std::move(name), std::move(text)});
    // Every load of this path returns the same shared TextAsset, whereas a folder file is read
    // into a new one on each load.
    Register<TextAsset>(std::move(path), [asset] { return asset; });
}

void Resources::AddTextFolder(const std::filesystem::path& folder, const std::string& prefix) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        return;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::filesystem::path relative = std::filesystem::relative(entry.path(), folder, ec);
        // Drops only the last extension, so "a.b.json" becomes "a.b". Files that differ only in
        // that extension get the same path, and the one registered later replaces the other.
        relative.replace_extension();
        std::string path = prefix + relative.generic_string();
        std::filesystem::path file = entry.path();
        std::string name = file.stem().string();
        Register<TextAsset>(path, [file, name]() -> std::shared_ptr<TextAsset> {
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                return nullptr;
            }
            std::ostringstream buffer;
            buffer << in.rdbuf();
            return std::make_shared<TextAsset>(TextAsset{name, buffer.str()});
        });
    }
}

void Resources::Remove(std::string_view path) {
    auto it = m_entries.find(path);
    if (it != m_entries.end()) {
        m_entries.erase(it);
    }
}

LoadedAsset Resources::LoadAny(std::string_view path) const {
    auto it = m_entries.find(path);
    if (it == m_entries.end()) {
        return {};
    }
    std::shared_ptr<void> value = it->second.make();
    if (!value) {
        return {};
    }
    return LoadedAsset(std::move(value), it->second.type);
}

void Resources::SetLoadFrames(std::string path, int frames) {
    m_load_frames[std::move(path)] = frames < 1 ? 1 : frames;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path) {
    auto request = std::make_shared<ResourceRequest>();
    auto frames = m_load_frames.find(path);
    request->m_frames_total = frames == m_load_frames.end() ? 1 : frames->second;
    request->m_frames_left = request->m_frames_total;
    m_pending.push_back(request);
    m_pending_paths.emplace_back(path);
    return request;
}

void Resources::AdvanceFrame() {
    // Requests started by completion callbacks wait for the next frame.
    auto pending = std::move(m_pending);
    auto paths = std::move(m_pending_paths);
    // A moved-from vector has an unspecified content, so both are cleared before requests are put
    // back. Entries at the same index in the two vectors belong together.
    m_pending.clear();
    m_pending_paths.clear();
    for (size_t i = 0; i < pending.size(); ++i) {
        auto& request = pending[i];
        // With 4 frames in total, successive calls report 0.25, 0.5 and 0.75, and the fourth
        // finishes the request.
        if (--request->m_frames_left > 0) {
            request->SetProgress(static_cast<float>(request->m_frames_total - request->m_frames_left) /
                                 static_cast<float>(request->m_frames_total));
            m_pending.push_back(std::move(request));
            m_pending_paths.push_back(std::move(paths[i]));
            continue;
        }
        // The path is looked up now, not when the request was made, so a Register or Remove in
        // between counts. The asset is stored before MarkDone so that it is there once the request
        // is done.
        request->m_asset = LoadAny(paths[i]);
        request->MarkDone();
    }
}

} // namespace engine
