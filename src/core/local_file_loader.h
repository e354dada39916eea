#pragma once

#include "engine/files.h"
#include "engine/promise.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/texture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace core {

class AssetsLoader;

// Pictures given by an internet address (players' avatars and the like), downloaded once and kept
// in a cache folder under the persistent folder, named by the upper-case MD5 of the normalised
// address. Only http and https addresses are accepted. Callers asking for one address while its
// download is in flight share that download. The folder is kept under a size limit by removing
// the oldest files first; a cached file that no longer reads as a picture is removed and fetched
// again.
//
// Local sprite files are named relative to the persistent folder, so a name cannot reach outside
// the game's files.
class LocalFileLoader {
public:
    static constexpr std::string_view FOLDER = "img_cache";
    static constexpr uint64_t DEFAULT_CACHE_SIZE_LIMIT = 64ull * 1024ull * 1024ull;
    static constexpr float SPRITE_FILE_PIXELS_PER_UNIT = 300.0f;
    // The size of the stand-in picture an engine decoder makes of unreadable data: never shown.
    static constexpr int PLACEHOLDER_SIZE = 8;

    explicit LocalFileLoader(AssetsLoader& loader);
    LocalFileLoader(const LocalFileLoader&) = delete;
    LocalFileLoader& operator=(const LocalFileLoader&) = delete;
    ~LocalFileLoader() = default;

    // Null for a missing or unusable address. A failed download, or a cache file that could not
    // be written, rejects. Without use_cache nothing is read from or written to the folder.
    engine::Promise<std::shared_ptr<engine::Texture>> GetTexture(const std::string& address, bool use_cache);
    // A sprite over the whole texture with its pivot at the centre; null when there is no
    // texture or it is exactly 8 by 8 pixels.
    engine::Promise<std::shared_ptr<engine::Sprite>> GetSprite(const std::string& address, bool use_cache);
    // MD5 of the text as ASCII (a character outside ASCII counts as "?"), upper-case hex.
    static std::string CreateMD5(std::string_view text);
    // The cache file's path relative to the persistent folder.
    static std::string CacheFilePath(std::string_view name);

    // Settled at once: a sprite over the whole picture, pivot at the lower-left corner, 300
    // pixels per unit; null when the file is missing, empty or not a picture.
    engine::Promise<std::shared_ptr<engine::Sprite>> LoadSpriteFrom(const std::string& file_path) const;
    void SaveSpriteTo(const engine::Sprite& sprite, const std::string& file_path);
    void DeleteFileFrom(const std::string& file_path);

    void SetCacheSizeLimit(uint64_t bytes) { m_cache_size_limit = bytes; }
    uint64_t CacheSizeLimit() const { return m_cache_size_limit; }
    size_t DownloadsInFlight() const { return m_downloads.size(); }

private:
    struct Download {
        engine::Promise<std::shared_ptr<engine::Texture>> promise;
        bool save = false;
    };

    engine::FileSystem* Files() const;
    std::shared_ptr<engine::Texture> ReadCached(engine::FileSystem& files, const std::string& name) const;
    engine::Promise<std::shared_ptr<engine::Texture>> StartDownload(const std::string& url, const std::string& name,
                                                                    bool save);
    void FinishDownload(const std::string& name, const std::shared_ptr<engine::Texture>& texture,
                        const engine::Promise<std::shared_ptr<engine::Texture>>& result);
    void TrimCache(engine::FileSystem& files, const std::string& keep) const;

    AssetsLoader& m_loader;
    std::shared_ptr<char> m_alive = std::make_shared<char>();
    std::map<std::string, Download, std::less<>> m_downloads; // by cache file name
    uint64_t m_cache_size_limit = DEFAULT_CACHE_SIZE_LIMIT;
};

} // namespace core
