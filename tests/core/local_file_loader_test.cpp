/*
 * Exercises core::LocalFileLoader and core::PngCodec against a real temporary folder and a fake
 * HTTP client. A cached request turns the address into its normal form, hashes that into a file
 * name under img_cache, and goes to the network only when the file is absent or cannot be decoded.
 * Results arrive as promises: null in a resolved promise means there is no picture to give, while
 * a rejected promise means the download failed or was not a picture. The fixture answers requests
 * from its pages map, and downloads settle while the tests run frames.
 */
#include "core/assets_loader.h"
#include "core/local_file_loader.h"
#include "core/png_codec.h"
#include "engine/engine.h"
#include "engine/fake_http_client.h"
#include "engine/hash.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Builds PNG bytes to serve as a download. Each pixel takes four bytes, so Picture(4, 4) fills 64
// bytes before encoding.
std::string Picture(int width, int height, uint8_t shade = 200) {
    engine::Texture texture("p", width, height);
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4), shade);
    pixels[0] = 1; // tells the bottom-left pixel from the rest
    texture.SetPixels(std::move(pixels));
    return core::PngCodec::Encode(texture);
}

class LocalFileLoaderTest : public ::testing::Test {
protected:
    // The members, including the loader, are already built when this body runs, so the file root
    // and the HTTP client are put in place after the loader exists but before its first request.
    LocalFileLoaderTest() {
        engine.Log().SetEcho(false);
        engine.Log().Subscribe([this](const std::string& m, const std::string&, engine::LogType) { log.push_back(m); });
        // A random number and a clock reading make the folder name differ between fixtures, so
        // tests running side by side do not see each other's cache files.
        root =
            fs::temp_directory_path() / ("core_picture_cache_" + std::to_string(std::random_device{}()) + "_" +
                                         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        engine.SetFileRoot(root);
        auto fake = std::make_unique<engine::FakeHttpClient>();
        // Keep the raw pointer before the move, because the engine takes ownership and the tests
        // still need to read the request list.
        http = fake.get();
        engine.SetHttpClient(std::move(fake));
        // The map is searched when a request arrives, so a test can add pages at any time before
        // that. Leaving an address out is how a test asks for a 404.
        http->SetResponder([this](const engine::HttpRequest& request) -> std::optional<engine::HttpResponse> {
            auto it = pages.find(request.url);
            if (it == pages.end()) {
                return engine::FakeHttpClient::Failure(engine::HttpResultKind::ProtocolError, 404);
            }
            return engine::FakeHttpClient::Ok(it->second);
        });
    }
    ~LocalFileLoaderTest() override {
        // The overload with an error code keeps a failed clean-up from throwing out of the
        // destructor.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // Expects the address in normal form already. The hash covers the exact text, so another
    // spelling would point to a different file.
    fs::path CacheFile(const std::string& normalised_url) {
        return engine.Files()->PersistentPath() / "img_cache" / engine::Md5HexUpper(normalised_url);
    }
    size_t CachedFiles() {
        const fs::path folder = engine.Files()->PersistentPath() / "img_cache";
        // The folder may not exist before something is cached, and a directory iterator would
        // throw on a missing one.
        if (!fs::exists(folder)) {
            return 0;
        }
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
    // Runs up to five frames until the promise settles. If it is still pending or was rejected,
    // the test is marked as failed and an empty value is returned, so callers check pointers for
    // null before using them.
    template <class T> T Settle(const engine::Promise<T>& promise) {
        for (int i = 0; i < 5 && promise.IsPending(); ++i) {
            engine.RunFrames(1);
        }
        EXPECT_TRUE(promise.IsResolved()) << promise.GetError().ToString();
        return promise.IsResolved() ? promise.Value() : T();
    }
    bool LoggedPart(const std::string& part) const {
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
    }

    // Declared before the engine and so destroyed after it, which keeps the list alive for
    // messages logged while the engine shuts down.
    std::vector<std::string> log;
    engine::Engine engine;
    fs::path root;
    // Not owned; valid as long as the engine keeps this client.
    engine::FakeHttpClient* http = nullptr;
    std::map<std::string, std::string> pages;
    // The order of declaration matters from here: the host needs the engine, the assets loader
    // needs the host, and the picture loader needs the assets loader.
    engine::Component& host = engine.CreateObject("host").AddComponent<engine::Component>();
    core::AssetsLoader assets{host};
    core::LocalFileLoader pictures{assets};
};

TEST(LocalFileLoaderHashTest, CreateMd5IsUpperCaseHexOfTheAsciiText) {
    EXPECT_EQ(core::LocalFileLoader::CreateMD5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(core::LocalFileLoader::CreateMD5(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(core::LocalFileLoader::CreateMD5("a\xC3\xA9"), engine::Md5HexUpper("a?"))
        << "a character outside ASCII counts as one question mark";
}

TEST_F(LocalFileLoaderTest, PictureIsCachedUnderItsHashAndReadBackWithoutARequest) {
    pages["http://cdn.test/avatars/a%20b.png"] = Picture(16, 12);
    // The upper-case host and the raw space normalise to the address registered above; without
    // that the fake would answer 404.
    auto first = Settle(pictures.GetSprite("http://CDN.test/avatars/a b.png", true));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Rect().width, 16.0f);
    EXPECT_EQ(first->Rect().height, 12.0f);
    EXPECT_EQ(first->Pivot().x, 0.5f);
    EXPECT_EQ(first->Pivot().y, 0.5f);
    ASSERT_EQ(http->Requests().size(), 1u);
    EXPECT_EQ(http->Requests()[0].request.method, "GET");
    EXPECT_TRUE(fs::exists(CacheFile("http://cdn.test/avatars/a%20b.png")));

    // Settle is left out on purpose: no frame runs, so only a read straight from the file can have
    // resolved this promise.
    auto second = pictures.GetSprite("http://cdn.test/avatars/a%20b.png", true);
    ASSERT_TRUE(second.IsResolved()) << "read from the cache file at once";
    ASSERT_NE(second.Value(), nullptr);
    EXPECT_EQ(http->Requests().size(), 1u);
    EXPECT_EQ(second.Value()->Texture()->GetPixel(0, 0), first->Texture()->GetPixel(0, 0));
    EXPECT_EQ(CachedFiles(), 1u);
}

TEST_F(LocalFileLoaderTest, WithoutTheCacheEveryCallDownloadsAndNothingIsWritten) {
    pages["http://cdn.test/a.png"] = Picture(4, 4);
    EXPECT_NE(Settle(pictures.GetTexture("http://cdn.test/a.png", false)), nullptr);
    EXPECT_NE(Settle(pictures.GetTexture("http://cdn.test/a.png", false)), nullptr);
    EXPECT_EQ(http->Requests().size(), 2u);
    EXPECT_EQ(CachedFiles(), 0u);
}

// The sprite is withheld only when both sides are 8: the 8 by 9 picture still gives one. The
// promise resolves with null and is not rejected, as Settle would report a rejection.
TEST_F(LocalFileLoaderTest, EightByEightPictureGivesNoSprite) {
    pages["http://cdn.test/placeholder.png"] = Picture(8, 8);
    pages["http://cdn.test/tall.png"] = Picture(8, 9);
    EXPECT_EQ(Settle(pictures.GetSprite("http://cdn.test/placeholder.png", false)), nullptr);
    EXPECT_NE(Settle(pictures.GetSprite("http://cdn.test/tall.png", false)), nullptr);
}

TEST_F(LocalFileLoaderTest, ConcurrentRequestsForOneAddressShareOneDownload) {
    pages["http://cdn.test/a.png"] = Picture(4, 4);
    auto quiet = pictures.GetTexture("http://cdn.test/a.png", false);
    // The extra "./" disappears in the normal form, so this call joins the download already
    // started above. It also asks for the cache, which is enough to have the file written although
    // the first caller did not.
    auto cached = pictures.GetTexture("http://cdn.test/./a.png", true);
    EXPECT_EQ(pictures.DownloadsInFlight(), 1u);
    auto first = Settle(quiet);
    auto second = Settle(cached);
    EXPECT_EQ(http->Requests().size(), 1u);
    ASSERT_NE(first, nullptr);
    // Both callers receive the same texture object, not two decoded copies.
    EXPECT_EQ(first, second);
    EXPECT_EQ(CachedFiles(), 1u) << "one of the callers asked for the cache";
    EXPECT_EQ(pictures.DownloadsInFlight(), 0u);
}

TEST_F(LocalFileLoaderTest, UnusableAddressesResolveNothingWithoutARequest) {
    const char* cases[] = {"not a url", "ftp://cdn.test/a.png", "file:///etc/passwd", "/img/a.png"};
    for (const char* address : cases) {
        SCOPED_TRACE(address);
        auto result = pictures.GetTexture(address, true);
        // No frame has run, so the refusal is decided inside the call. It shows as null, not as a
        // rejection.
        ASSERT_TRUE(result.IsResolved());
        EXPECT_EQ(result.Value(), nullptr);
    }
    EXPECT_TRUE(LoggedPart("Url is not correct."));
    EXPECT_EQ(pictures.GetTexture("", true).Value(), nullptr);
    EXPECT_TRUE(LoggedPart("Url has not been set. Use 'load' funtion to set image url."));
    EXPECT_TRUE(http->Requests().empty());
}

TEST_F(LocalFileLoaderTest, FailedOrUnreadableDownloadRejectsAndWritesNothing) {
    pages["http://cdn.test/page.png"] = "<html>not a picture</html>";
    // The first address has no page and fails with 404; the second downloads well but its body
    // cannot be decoded. Both end in the same error text.
    for (const char* address : {"http://cdn.test/missing.png", "http://cdn.test/page.png"}) {
        SCOPED_TRACE(address);
        auto result = pictures.GetSprite(address, true);
        // Settle would count the expected rejection as a failure, so the frames are run by hand.
        for (int i = 0; i < 3; ++i) {
            engine.RunFrames(1);
        }
        ASSERT_TRUE(result.IsRejected());
        EXPECT_EQ(result.GetError().Message(), std::string("Error while loading URL ") + address);
    }
    EXPECT_EQ(CachedFiles(), 0u);
}

TEST_F(LocalFileLoaderTest, DamagedCacheFileIsRemovedAndFetchedAgain) {
    pages["http://cdn.test/a.png"] = Picture(4, 4);
    // Plants undecodable bytes under the name the loader will look up. The address is already in
    // normal form, so its hash matches.
    ASSERT_TRUE(engine.Files()->WriteBytes(
        engine::Folder::Persistent,
        core::LocalFileLoader::CacheFilePath(core::LocalFileLoader::CreateMD5("http://cdn.test/a.png")), "garbage"));
    auto sprite = Settle(pictures.GetSprite("http://cdn.test/a.png", true));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(http->Requests().size(), 1u);
    EXPECT_TRUE(LoggedPart("is unreadable"));
    // Resolving without a frame shows that the download replaced the damaged bytes.
    auto again = pictures.GetSprite("http://cdn.test/a.png", true);
    EXPECT_TRUE(again.IsResolved()) << "the replaced file reads back";
    EXPECT_NE(again.Value(), nullptr);
}

TEST_F(LocalFileLoaderTest, CacheKeepsUnderItsLimitByDroppingTheOldestFiles) {
    const std::string picture = Picture(16, 16);
    // Room for two pictures: the third brings the total to three times the size, and one file has
    // to go.
    pictures.SetCacheSizeLimit(picture.size() * 2);
    const auto now = fs::file_time_type::clock::now();
    const char* addresses[] = {"http://cdn.test/1.png", "http://cdn.test/2.png", "http://cdn.test/3.png"};
    for (int i = 0; i < 3; ++i) {
        pages[addresses[i]] = picture;
        ASSERT_NE(Settle(pictures.GetTexture(addresses[i], true)), nullptr);
        // Files written moments apart could carry equal times, so each is dated by hand after its
        // download: 10, 9 and 8 hours back. When the third is stored, the first is clearly the
        // oldest.
        fs::last_write_time(CacheFile(addresses[i]), now - std::chrono::hours(10 - i));
    }
    EXPECT_FALSE(fs::exists(CacheFile(addresses[0]))) << "the oldest goes first";
    EXPECT_TRUE(fs::exists(CacheFile(addresses[1])));
    EXPECT_TRUE(fs::exists(CacheFile(addresses[2])));
}

TEST_F(LocalFileLoaderTest, SpriteFilesRoundTripInsideTheGameFolder) {
    auto source = core::PngCodec::Decode(Picture(6, 3), "source");
    ASSERT_NE(source, nullptr);
    auto sprite = engine::Sprite::Create(source, {0, 0, 6, 3});
    pictures.SaveSpriteTo(*sprite, "sprites/saved.png");
    auto loaded = pictures.LoadSpriteFrom("sprites/saved.png");
    ASSERT_TRUE(loaded.IsResolved());
    ASSERT_NE(loaded.Value(), nullptr);
    EXPECT_EQ(loaded.Value()->Rect().width, 6.0f);
    // Sprites loaded from a game file have their pivot in the corner and 300 pixels per unit,
    // unlike downloaded ones, whose pivot is the centre.
    EXPECT_EQ(loaded.Value()->Pivot().x, 0.0f);
    EXPECT_EQ(loaded.Value()->PixelsPerUnit(), 300.0f);
    EXPECT_EQ(loaded.Value()->Texture()->Pixels(), source->Pixels());

    pictures.DeleteFileFrom("sprites/saved.png");
    EXPECT_EQ(pictures.LoadSpriteFrom("sprites/saved.png").Value(), nullptr);

    // This texture was never given pixels, so there is nothing to encode: the save logs an error
    // and leaves no file behind.
    auto bare = engine::Sprite::Create(std::make_shared<engine::Texture>("bare", 4, 4), {0, 0, 4, 4});
    bare->SetName("bare");
    pictures.SaveSpriteTo(*bare, "sprites/bare.png");
    EXPECT_TRUE(LoggedPart("Texture 'bare' convert error"));
    EXPECT_FALSE(engine.Files()->Exists(engine::Folder::Persistent, "sprites/bare.png"));

    // A path that climbs out with ".." writes no file there, and loading it gives null.
    pictures.SaveSpriteTo(*sprite, "../outside.png");
    EXPECT_FALSE(fs::exists(root / "outside.png"));
    EXPECT_EQ(pictures.LoadSpriteFrom("../outside.png").Value(), nullptr);
}

TEST(PngCodecTest, RefusesDataThatIsNotAPicture) {
    std::string why;
    EXPECT_EQ(core::PngCodec::Decode("", "x", &why), nullptr);
    EXPECT_FALSE(why.empty());
    // Half a real picture still starts like a PNG, so checking the first bytes alone would not be
    // enough to refuse it.
    std::string truncated = Picture(4, 4);
    truncated.resize(truncated.size() / 2);
    EXPECT_EQ(core::PngCodec::Decode(truncated, "x", &why), nullptr);
    EXPECT_TRUE(core::PngCodec::Encode(engine::Texture("empty", 2, 2)).empty());
}

} // namespace
