/*
 * Turns picture addresses into textures and sprites, keeping PNG copies on disk. An address is
 * normalised and hashed to a name that serves as cache file name, key of the running download and
 * texture name. A readable cached file settles the request at once; otherwise StartDownload joins
 * or opens a download, and FinishDownload names the texture, writes it if a caller wanted it
 * cached, trims the folder and settles the shared promise. Separate methods load, save and delete
 * sprite files by path under the same root.
 */
#include "core/local_file_loader.h"

#include "core/assets_loader.h"
#include "core/game_logger.h"
#include "core/http_url.h"
#include "core/png_codec.h"
#include "engine/engine.h"
#include "engine/hash.h"
#include "foundation/utf8.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace core {

namespace {

constexpr engine::Folder CACHE_ROOT = engine::Folder::Persistent;

// An empty text counts as blank too, since all_of is true for an empty range.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

} // namespace

LocalFileLoader::LocalFileLoader(AssetsLoader& loader) : m_loader(loader) {}

engine::FileSystem* LocalFileLoader::Files() const {
    return m_loader.GetEngine().Files();
}

// Works on characters, not bytes: a two-byte "é" adds one "?", so "aé" is hashed as "a?". Texts
// that differ only in such characters therefore get the same hash.
std::string LocalFileLoader::CreateMD5(std::string_view text) {
    std::string ascii;
    ascii.reserve(text.size());
    for (char32_t c : foundation::Utf8::Decode(text)) {
        ascii += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return engine::Md5HexUpper(ascii);
}

std::string LocalFileLoader::CacheFilePath(std::string_view name) {
    return std::string(FOLDER) + "/" + std::string(name);
}

engine::Promise<std::shared_ptr<engine::Texture>> LocalFileLoader::GetTexture(const std::string& address,
                                                                              bool use_cache) {
    using Result = engine::Promise<std::shared_ptr<engine::Texture>>;
    if (address.empty()) {
        GameLogger::debug("Url has not been set. Use 'load' funtion to set image url.");
        return Result::Resolved(nullptr);
    }
    // Normalising comes before hashing, so two spellings of one address reach the same file and
    // the same running download.
    const std::optional<std::string> url = HttpUrl::Normalize(address);
    if (!url) {
        GameLogger::debug("Url is not correct.");
        return Result::Resolved(nullptr);
    }
    const std::string name = CreateMD5(*url);
    if (use_cache) {
        if (engine::FileSystem* files = Files()) {
            if (auto texture = ReadCached(*files, name)) {
                return Result::Resolved(std::move(texture));
            }
        } else {
            GameLogger::warning("[LocalFileLoader] No file root: " + *url + " is downloaded without the cache");
            // With saving still on, FinishDownload would find no file root and reject a picture
            // that had arrived.
            use_cache = false;
        }
    }
    return StartDownload(*url, name, use_cache);
}

std::shared_ptr<engine::Texture> LocalFileLoader::ReadCached(engine::FileSystem& files, const std::string& name) const {
    const std::string path = CacheFilePath(name);
    if (!files.Exists(CACHE_ROOT, path)) {
        return nullptr;
    }
    auto bytes = files.ReadBytes(CACHE_ROOT, path);
    std::string why;
    if (bytes) {
        if (auto texture = PngCodec::Decode(bytes.Value(), name, &why)) {
            return texture;
        }
    } else {
        why = bytes.GetError().ToString();
    }
    GameLogger::warning("[LocalFileLoader] Cached picture " + name + " is unreadable (" + why +
                        "); it is removed and downloaded again");
    if (auto removed = files.Delete(CACHE_ROOT, path); !removed) {
        GameLogger::warning("[LocalFileLoader] Could not remove " + path + ": " + removed.GetError().ToString());
    }
    return nullptr;
}

engine::Promise<std::shared_ptr<engine::Texture>> LocalFileLoader::StartDownload(const std::string& url,
                                                                                 const std::string& name, bool save) {
    if (auto running = m_downloads.find(name); running != m_downloads.end()) {
        // Any caller can switch saving on and none can switch it off: a first request without the
        // cache (false) joined by one with it (true) ends as true, and the file is written.
        running->second.save = running->second.save || save;
        return running->second.promise;
    }
    Download& download = m_downloads[name];
    download.save = save;
    // Copied out before the load starts: if the load settles at once, its callback erases the map
    // entry and the download reference is left dangling.
    engine::Promise<std::shared_ptr<engine::Texture>> result = download.promise;
    // The callbacks hold a raw this, and m_alive dies with the loader. Once it has expired no
    // member may be touched, but the promise is still settled so that waiting callers get their
    // texture or error.
    m_loader.LoadURLImage(url).Done(
        [this, alive = std::weak_ptr<char>(m_alive), name, result](const std::shared_ptr<engine::Texture>& texture) {
            if (alive.expired()) {
                result.Resolve(texture);
                return;
            }
            FinishDownload(name, texture, result);
        },
        [this, alive = std::weak_ptr<char>(m_alive), name, result](const engine::Error& error) {
            if (!alive.expired()) {
                // Erased before rejecting, so that a handler asking for the same address again
                // starts a new download instead of joining the failed one.
                m_downloads.erase(name);
            }
            result.Reject(error);
        });
    return result;
}

void LocalFileLoader::FinishDownload(const std::string& name, const std::shared_ptr<engine::Texture>& texture,
                                     const engine::Promise<std::shared_ptr<engine::Texture>>& result) {
    auto it = m_downloads.find(name);
    if (it == m_downloads.end()) {
        result.Resolve(texture);
        return;
    }
    // Taken out of the map before the promise settles, so a repeated request from a handler does
    // not join a finished download. The save flag is read only here, after all joined callers have
    // added theirs.
    const Download download = std::move(it->second);
    m_downloads.erase(it);
    texture->SetName(name);
    if (download.save) {
        engine::FileSystem* files = Files();
        if (!files) {
            download.promise.Reject(engine::Error(std::string(engine::FILE_ERROR_IO), "No file root for " + name));
            return;
        }
        const std::string png = PngCodec::Encode(*texture);
        if (png.empty()) {
            download.promise.Reject(
                engine::Error(std::string(engine::FILE_ERROR_IO), "Texture '" + name + "' convert error"));
            return;
        }
        if (auto written = files->WriteBytes(CACHE_ROOT, CacheFilePath(name), png); !written) {
            download.promise.Reject(written.GetError());
            return;
        }
        TrimCache(*files, name);
    }
    download.promise.Resolve(texture);
}

// Deletes the oldest files until the total fits, sparing keep, which is counted but is no
// candidate. With a limit of 100, keep at 40 and others of 30 (older) and 50, the total of 120
// drops to 90 after one deletion. If keep alone exceeds the limit, it still stays.
void LocalFileLoader::TrimCache(engine::FileSystem& files, const std::string& keep) const {
    auto names = files.List(CACHE_ROOT, FOLDER);
    if (!names) {
        return;
    }
    struct Entry {
        int64_t written = 0;
        std::string name;
        uint64_t size = 0;
    };
    std::vector<Entry> entries;
    uint64_t total = 0;
    for (const std::string& name : names.Value()) {
        const std::string path = CacheFilePath(name);
        auto size = files.FileSize(CACHE_ROOT, path);
        auto written = files.LastWriteTime(CACHE_ROOT, path);
        // A file whose size or time cannot be read is neither counted nor deleted.
        if (!size || !written) {
            continue;
        }
        total += size.Value();
        if (name != keep) {
            entries.push_back({written.Value(), name, size.Value()});
        }
    }
    if (total <= m_cache_size_limit) {
        return;
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return std::tie(a.written, a.name) < std::tie(b.written, b.name); });
    for (const Entry& entry : entries) {
        if (total <= m_cache_size_limit) {
            break;
        }
        // The total drops only for a file really removed; after a failure the loop moves on to the
        // next oldest.
        if (files.Delete(CACHE_ROOT, CacheFilePath(entry.name))) {
            total -= entry.size;
        }
    }
}

engine::Promise<std::shared_ptr<engine::Sprite>> LocalFileLoader::GetSprite(const std::string& address,
                                                                            bool use_cache) {
    return GetTexture(address, use_cache).Then([](const std::shared_ptr<engine::Texture>& texture) {
        if (!texture || (texture->Width() == PLACEHOLDER_SIZE && texture->Height() == PLACEHOLDER_SIZE)) {
            return std::shared_ptr<engine::Sprite>();
        }
        const engine::Rect whole{0.0f, 0.0f, static_cast<float>(texture->Width()),
                                 static_cast<float>(texture->Height())};
        auto sprite = engine::Sprite::Create(texture, whole, {0.5f, 0.5f});
        sprite->SetName(texture->Name());
        return sprite;
    });
}

engine::Promise<std::shared_ptr<engine::Sprite>> LocalFileLoader::LoadSpriteFrom(const std::string& file_path) const {
    using Result = engine::Promise<std::shared_ptr<engine::Sprite>>;
    engine::FileSystem* files = Files();
    if (!files || IsBlank(file_path) || !files->Exists(CACHE_ROOT, file_path)) {
        return Result::Resolved(nullptr);
    }
    auto bytes = files->ReadBytes(CACHE_ROOT, file_path);
    if (!bytes || bytes.Value().empty()) {
        return Result::Resolved(nullptr);
    }
    std::string why;
    auto texture = PngCodec::Decode(bytes.Value(), file_path, &why);
    if (!texture) {
        GameLogger::warning("[LocalFileLoader] " + file_path + " is not a picture: " + why);
        return Result::Resolved(nullptr);
    }
    const engine::Rect whole{0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    // At 300 pixels per unit a picture 600 pixels wide spans 2 units.
    auto sprite = engine::Sprite::Create(texture, whole, {0.0f, 0.0f}, SPRITE_FILE_PIXELS_PER_UNIT);
    sprite->SetName(file_path);
    return Result::Resolved(std::move(sprite));
}

void LocalFileLoader::SaveSpriteTo(const engine::Sprite& sprite, const std::string& file_path) {
    // The whole texture is written, whatever part of it the sprite shows. A sprite without a
    // texture yields the same empty string as a failed encode, so one check handles both.
    const std::string png = sprite.Texture() ? PngCodec::Encode(*sprite.Texture()) : std::string();
    if (png.empty()) {
        GameLogger::warning("Texture '" + sprite.Name() + "' convert error");
        return;
    }
    engine::FileSystem* files = Files();
    if (!files) {
        GameLogger::warning("[LocalFileLoader] No file root: " + file_path + " not written");
        return;
    }
    if (auto written = files->WriteBytes(CACHE_ROOT, file_path, png); !written) {
        GameLogger::warning("[LocalFileLoader] " + file_path + " not written: " + written.GetError().ToString());
    }
}

// A blank path or a missing file is passed over silently; only a failed delete is logged.
void LocalFileLoader::DeleteFileFrom(const std::string& file_path) {
    engine::FileSystem* files = Files();
    if (!files || IsBlank(file_path) || !files->Exists(CACHE_ROOT, file_path)) {
        return;
    }
    if (auto removed = files->Delete(CACHE_ROOT, file_path); !removed) {
        GameLogger::warning("[LocalFileLoader] " + file_path + " not deleted: " + removed.GetError().ToString());
    }
}

} // namespace core
