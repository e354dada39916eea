/*
 * Checks how a player's uid and keys travel between register_data.json and the preferences, and
 * what reaches the log on the way. A test usually prepares the file or the preferences first and
 * then calls MakeCurrent(), because the stored values are picked up while the player is being
 * made. Resetting `current` and calling MakeCurrent() again plays the part of a restart, which
 * must find what the earlier player stored. The assertions look at the file on disk, its
 * permission bits, the preferences and the collected log entries.
 */
#include "engine/files.h"
#include "engine/prefs.h"
#include "player/user_register_data.h"
#include "player_fixture.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

using player::UserData;
using player::UserRegisterData;
using player_test::PlayerFixture;

// The log checks search for this exact text, so it must stay distinctive enough not to turn up in
// an ordinary message.
constexpr const char* SECRET = "auth-secret-7781";
constexpr const char* MOBILE_SECRET = "mauth-secret-5523";

// The helpers go straight to the disk instead of asking the player, so the tests compare what was
// really written and not what the player holds in memory.
class RegisterDataTest : public PlayerFixture {
protected:
    std::filesystem::path FilePath() { return engine.Files()->PersistentPath() / "register_data.json"; }
    // Binary mode keeps the leading bytes and the line end exactly as stored. A missing file reads
    // as an empty string, which then fails the comparison that follows.
    std::string FileText() {
        std::ifstream in(FilePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Replaces any earlier content. The stream is a temporary that closes at the end of the
    // statement, so the text is on disk before the next line runs.
    void WriteFile(const std::string& text) { std::ofstream(FilePath(), std::ios::binary) << text; }
    // Keeps the permission bits and masks off the file type. A path that cannot be examined gives
    // 0, so a missing file cannot pass for one with mode 0600.
    static unsigned Mode(const std::filesystem::path& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
    }
    bool LogsContain(const std::string& text) const { return AnyLogContains(text); }
    engine::Prefs& Prefs() { return *engine.PlayerPrefs(); }
};

TEST_F(RegisterDataTest, FirstStartWritesOnlyTheDefaultUid) {
    UserData& user = MakeCurrent();
    EXPECT_EQ(user.Uid(), "-1");
    EXPECT_FALSE(user.RegisterData().HasValidUid());
    // The text starts with the UTF-8 byte order mark. The brace directly after it also ends the
    // last hex escape; a hex digit in that place would be taken into the escape. Keys that have no
    // value yet are left out, not written as null or empty.
    EXPECT_EQ(FileText(), "\xEF\xBB\xBF{\"uid\":\"-1\"}\n");
    EXPECT_EQ(Mode(FilePath()), 0600u);
}

TEST_F(RegisterDataTest, FileWithUidOnlyIsCompletedFromThePreferences) {
    WriteFile(R"({"uid":"42"})");
    // The file holds nothing but the uid, so the other three values have to come from here. They
    // are set before MakeCurrent() because completing and rewriting the file happens during that
    // call.
    Prefs().SetString("auth_key", SECRET);
    Prefs().SetString("muid", "m42");
    Prefs().SetString("mauth_key", MOBILE_SECRET);
    UserData& user = MakeCurrent();
    const auto& registration = user.RegisterData();
    EXPECT_EQ(user.Uid(), "42");
    EXPECT_TRUE(registration.HasValidUid());
    EXPECT_EQ(*registration.AuthKey(), SECRET);
    EXPECT_EQ(*registration.MobileUid(), "m42");
    EXPECT_EQ(FileText(), std::string("\xEF\xBB\xBF{\"uid\":\"42\",\"auth_key\":\"") + SECRET +
                              "\",\"muid\":\"m42\",\"mauth_key\":\"" + MOBILE_SECRET + "\"}\n");
    EXPECT_EQ(Mode(FilePath()), 0600u);
    EXPECT_EQ(registration.Identity().AuthKey, SECRET);
}

TEST_F(RegisterDataTest, CompleteFileIsNotRewritten) {
    WriteFile(std::string("\xEF\xBB\xBF{\"uid\":\"42\",\"auth_key\":\"") + SECRET +
              "\",\"muid\":\"m\",\"mauth_key\":\"k\"}\n");
    // Gives the file the same mode the other tests expect after a save, so that its permissions
    // offer no reason to write it again.
    std::filesystem::permissions(FilePath(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Comparing the text would not reveal a rewrite with identical content, so the write time is
    // compared instead.
    const auto before = std::filesystem::last_write_time(FilePath());
    UserData& user = MakeCurrent();
    EXPECT_EQ(*user.RegisterData().AuthKey(), SECRET);
    EXPECT_EQ(std::filesystem::last_write_time(FilePath()), before);
}

TEST_F(RegisterDataTest, BrokenFilesFallBackToThePreferencesWithoutLoggingSecrets) {
    struct Case {
        const char* name;
        std::string text;
        const char* log;
        const char* uid;
    };
    // The first text breaks off inside a string, the second is valid JSON but an array, and the
    // third has a number where the uid should be a string. In all three the uid must come from the
    // preferences: the first case yields "9" although the broken text contains "7".
    const Case cases[] = {
        {"not json", std::string("{\"uid\":\"7\",\"auth_key\":\"") + SECRET, "not JSON", "9"},
        {"not an object", "[1, 2]", "not a JSON object", "9"},
        {"member of another kind", std::string("{\"uid\": 17, \"auth_key\": \"") + SECRET + "\"}", "\"uid\" is", "9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Entries left from the previous case could otherwise satisfy the log check of this one.
        logs.clear();
        current.reset();
        WriteFile(c.text);
        Prefs().SetString("uid", "9");
        UserData& user = MakeCurrent();
        EXPECT_EQ(user.Uid(), c.uid);
        EXPECT_TRUE(LogsContain(c.log));
        for (const auto& entry : logs) {
            EXPECT_EQ(entry.message.find(SECRET), std::string::npos) << entry.message;
        }
    }
}

TEST_F(RegisterDataTest, ChangeUidStoresFileAndPreferencesAndTellsOnce) {
    UserData& user = MakeCurrent();
    std::vector<std::string> changes;
    auto sub = user.RegisterData().OnChangeUid().Subscribe([&](const std::string& uid) { changes.push_back(uid); });
    user.RegisterData().ChangeUid("501", SECRET);
    EXPECT_EQ(changes, (std::vector<std::string>{"501"}));
    EXPECT_EQ(user.Uid(), "501");
    EXPECT_EQ(Prefs().GetString("uid"), "501");
    EXPECT_EQ(Prefs().GetString("auth_key"), SECRET);
    // Nothing is waiting to be saved: ChangeUid has already written the preferences instead of
    // leaving that to a later save.
    EXPECT_FALSE(Prefs().IsDirty());
    EXPECT_EQ(Mode(Prefs().Path()), 0600u);
    EXPECT_NE(FileText().find("\"auth_key\":\"" + std::string(SECRET) + "\""), std::string::npos);
    EXPECT_EQ(Mode(FilePath()), 0600u);
    for (const auto& entry : logs) {
        EXPECT_EQ(entry.message.find(SECRET), std::string::npos) << entry.message;
    }
    // The subscription is ended while the player that owns the event still exists; the reset below
    // frees that player.
    sub.Dispose();

    // A new start reads it back.
    current.reset();
    // `user` refers to the freed player from here on, so the checks go through the new one.
    EXPECT_EQ(MakeCurrent().Uid(), "501");
    EXPECT_EQ(*current->RegisterData().AuthKey(), SECRET);
}

TEST_F(RegisterDataTest, PreferencesStayOwnerOnlyOnEverySave) {
    UserData& user = MakeCurrent();
    auto time = std::make_unique<foundation::GameTime>(engine);
    // Takes one sample after each step: the uid change, a frame after a server time, the locale,
    // and the end of the clock. A file recreated with default permissions would show as a
    // different entry, and its position tells which step did it.
    std::vector<unsigned> modes;
    user.RegisterData().ChangeUid("501", SECRET);
    modes.push_back(Mode(Prefs().Path()));
    time->UpdateFromServer(NOW + 5);
    engine.RunFrames(1);
    modes.push_back(Mode(Prefs().Path()));
    UserRegisterData::SaveLocale("ru");
    modes.push_back(Mode(Prefs().Path()));
    // The shutdown save: the clock writes what it still holds.
    time->UpdateFromServer(NOW + 9);
    time.reset();
    modes.push_back(Mode(Prefs().Path()));
    EXPECT_EQ(modes, (std::vector<unsigned>{0600u, 0600u, 0600u, 0600u}));
    EXPECT_EQ(Prefs().GetInt64("srv_tm"), NOW + 9);
    EXPECT_FALSE(Prefs().IsDirty());
    // A temporary file still present here would mean that the last save did not complete its
    // replacement.
    EXPECT_FALSE(std::filesystem::exists(Prefs().Path().string() + ".tmp"));
}

TEST_F(RegisterDataTest, InitCurrentTellsListenersAboutAValidUid) {
    WriteFile(R"({"uid":"88"})");
    // The registration is built by hand so that the listener is in place before InitCurrent runs.
    // The announced uid is "88" from the file, not the "0" given to the holder.
    UserData holder(context, "0");
    UserRegisterData registration(holder, context, std::nullopt);
    std::vector<std::string> changes;
    auto sub = registration.OnChangeUid().Subscribe([&](const std::string& uid) { changes.push_back(uid); });
    registration.InitCurrent();
    EXPECT_EQ(changes, (std::vector<std::string>{"88"}));
    sub.Dispose();
}

TEST_F(RegisterDataTest, RegisterStoresTheDeviceAndClearsTheConsent) {
    UserData& user = MakeCurrent();
    // Set first, so that the later false shows that Register cleared the consent and not that it
    // was never given.
    user.RegisterData().SetGDPRConfirmed(true);
    EXPECT_TRUE(user.RegisterData().IsGDPRConfirmed());
    user.RegisterData().Register("m77", MOBILE_SECRET, true);
    EXPECT_FALSE(user.RegisterData().IsGDPRConfirmed());
    EXPECT_EQ(user.RegisterData().NeedShowGDPR(), std::optional<bool>(true));
    EXPECT_EQ(Prefs().GetString("muid"), "m77");
    EXPECT_EQ(*user.RegisterData().MobileAuthKey(), MOBILE_SECRET);
    EXPECT_NE(FileText().find("\"muid\":\"m77\""), std::string::npos);
}

TEST_F(RegisterDataTest, CrashMidWriteKeepsTheOldFile) {
    WriteFile(std::string("{\"uid\":\"42\",\"auth_key\":\"") + SECRET + "\",\"muid\":\"m\",\"mauth_key\":\"k\"}");
    // A write cut off by a crash leaves only its temporary file behind.
    std::ofstream(FilePath().string() + ".tmp") << "{\"uid\":\"9";
    // The uid must come from the real file; the "9" in the cut-off temporary file is not picked
    // up.
    UserData& user = MakeCurrent();
    EXPECT_EQ(user.Uid(), "42");
    user.RegisterData().ChangeUid("43", SECRET);
    // The byte order mark takes offsets 0 to 2 and the brace offset 3, so the first key starts at
    // 4. The file prepared above had no mark, so this also shows that it was written anew.
    EXPECT_EQ(FileText().find("\"uid\":\"43\""), 4u);
    EXPECT_EQ(Mode(FilePath()), 0600u);

    // A write that fails leaves the file as it was, with an error line.
    std::filesystem::remove(FilePath().string() + ".tmp");
    // A directory in the place of the temporary file cannot be opened for writing, so the save
    // fails before the real file is touched.
    std::filesystem::create_directory(FilePath().string() + ".tmp");
    user.RegisterData().ChangeUid("44", SECRET);
    EXPECT_TRUE(LogsContain("Save file register_data.json err"));
    EXPECT_NE(FileText().find("\"uid\":\"43\""), std::string::npos);
    std::filesystem::remove(FilePath().string() + ".tmp");
    current.reset();
    EXPECT_EQ(MakeCurrent().Uid(), "43");
}

TEST_F(RegisterDataTest, DeviceIdentifiersAreBatchedAndNeverLogged) {
    UseRequestService();
    UserData& user = MakeCurrent();
    auto& registration = user.RegisterData();
    registration.SetAdvertisingId("adv-id-1234");
    // The same id a second time must not lead to another request.
    registration.SetAdvertisingId("adv-id-1234");
    Reply("{}");
    registration.SetFirebaseCloudMessagingToken("push-token-5678");
    Reply("{}");
    registration.SetAppsFlyerId("af-1");
    Reply("{}");
    registration.SetInstallRef("ref");
    EXPECT_EQ(registration.InstallRef(), "ref");
    const auto sent = SentRequests();
    // Five setter calls give three requests: the repeated advertising id and the install reference
    // add none. This is an ASSERT because the lines below index into the list.
    ASSERT_EQ(sent.size(), 3u);
    const auto& advert = sent[0]["requests"][0];
    EXPECT_EQ(advert["action"], "uname");
    EXPECT_EQ(advert["advert_id"], "adv-id-1234");
    EXPECT_EQ(advert["tz"], -180);
    EXPECT_EQ(sent[1]["requests"][0]["fcm_token"], "push-token-5678");
    EXPECT_EQ(sent[2]["requests"][0]["af_id"], "af-1");
    EXPECT_FALSE(sent[2]["requests"][0].contains("lang"));
    // The first two messages are matched up to the place where a value would follow, and the loop
    // below checks that neither value was logged. The third id is expected in plain text.
    EXPECT_TRUE(LogsContain("save AdvertisingId "));
    EXPECT_TRUE(LogsContain("save FirebaseCloudMessagingToken "));
    EXPECT_TRUE(LogsContain("save AppsFlyerId af-1"));
    for (const auto& entry : logs) {
        EXPECT_EQ(entry.message.find("adv-id-1234"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("push-token-5678"), std::string::npos) << entry.message;
    }
}

TEST_F(RegisterDataTest, LocalePreference) {
    // Before any save the result is an empty optional, not an empty string. The calls are static,
    // so the test needs no player.
    EXPECT_EQ(UserRegisterData::GetLocale(), std::nullopt);
    UserRegisterData::SaveLocale("ru");
    EXPECT_EQ(UserRegisterData::GetLocale(), std::optional<std::string>("ru"));
}

} // namespace
