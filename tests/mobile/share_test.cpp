// Sharing and the install referrer on their own: focus, the base without a sheet, a picture attached by name, a
// sheet closing after its sharer has gone, and the referrer's answers.
#include "engine/sdk/share_sheet.h"
#include "engine/subject.h"
#include "engine/widgets/texture.h"
#include "mobile/share/mobile_share.h"
#include "player_fixture.h"
#include "player/user_data.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using engine::sdk::IShareSheet;

// Focus and unfocus are subjects that a test fires by hand, and user stays null until a test
// creates a player. Services passes them on as callbacks, so the code under test depends on the
// callbacks alone.
class ShareTest : public player_test::PlayerFixture {
protected:
    mobile::ShareServices Services() {
        mobile::ShareServices services;
        services.subscribe_focus = [this](std::function<void()> handler) {
            // The subject carries an int that the handler has no use for, so it is dropped here.
            // The subscription goes back to the caller, who decides how long it lasts.
            return focus.Subscribe([handler](const int&) { handler(); });
        };
        services.subscribe_unfocus = [this](std::function<void()> handler) {
            return unfocus.Subscribe([handler](const int&) { handler(); });
        };
        services.register_data = [this]() -> player::UserRegisterData* {
            // Looks at user on each call and not when Services runs, so a player created later is
            // still found; the referrer test relies on this.
            return user ? &user->RegisterData() : nullptr;
        };
        return services;
    }

    engine::Subject<int> focus;
    engine::Subject<int> unfocus;
    std::unique_ptr<player::UserData> user;
    engine::sdk::FakeShareSheet sheet;
};

TEST_F(ShareTest, TheSharerFollowsTheFocusUntilItsListenersAreRemoved) {
    mobile::MobileShare share(Services());
    share.AddListeners();
    unfocus.OnNext(0);
    EXPECT_FALSE(share.IsFocus());
    focus.OnNext(0);
    EXPECT_TRUE(share.IsFocus());
    share.RemoveListeners();
    // A sharer that was still subscribed would lose its focus here, as it did on the first
    // unfocus.
    unfocus.OnNext(0);
    EXPECT_TRUE(share.IsFocus());
}

TEST_F(ShareTest, WithoutASheetTheShareSaysSoAndAnswersUndetermined) {
    mobile::MobileShare share(Services());
    std::vector<IShareSheet::Result> results;
    share.ShareText("t", "x", [&](IShareSheet::Result result) { results.push_back(result); }, nullptr, "");
    // A null callback is allowed: this call adds a second log line but no result, hence two lines
    // and one result below.
    share.ShareText("t", "x", nullptr, nullptr, "");
    EXPECT_EQ(results, std::vector<IShareSheet::Result>{IShareSheet::Result::Undetermined});
    EXPECT_EQ(CountLogs("No sharing set up for this platform."), 2);
}

TEST_F(ShareTest, APictureGoesWithItsFileNameAndASheetClosingAfterTheSharerWentStillAnswersItsCaller) {
    // Lives outside the inner scope because the callback writes to it after the sharer has been
    // destroyed.
    std::vector<IShareSheet::Result> results;
    {
        // The scope ends the sharer while its request is still open. The sheet belongs to the
        // fixture, so it can be closed afterwards.
        mobile::MobileAndroidShare share(Services(), sheet);
        share.ShareText("t", "x", [&](IShareSheet::Result result) { results.push_back(result); },
                        std::make_shared<engine::Texture>("shot", 4, 4), "shot.png");
        ASSERT_EQ(sheet.Requests().size(), 1u);
        EXPECT_NE(sheet.Requests()[0].picture, nullptr);
        EXPECT_EQ(sheet.Requests()[0].picture_file_name, "shot.png");
    }
    ASSERT_TRUE(sheet.Close(IShareSheet::Result::NotShared));
    EXPECT_EQ(results, std::vector<IShareSheet::Result>{IShareSheet::Result::NotShared});
    EXPECT_EQ(CountLogs("Share result:"), 0) << "the gone sharer logs nothing";
}

TEST_F(ShareTest, TheReferrerIsTakenOnlyWhenItIsGivenAndThePlayerExists) {
    mobile::MobileAndroidInstallRef ref(Services());
    ref.Init();
    EXPECT_EQ(CountLogs("[MobileAndroidInstallRef] init"), 1);
    ref.OnGetRef(true, "before_player", "");
    user = std::make_unique<player::UserData>(context);
    ref.OnGetRef(true, "", "");
    // The referrer that came before the player existed was dropped, not kept for later, and the
    // empty one changed nothing.
    EXPECT_EQ(user->RegisterData().InstallRef(), "");
    ref.OnGetRef(false, "ignored", "service unavailable");
    EXPECT_EQ(CountLogs("[MobileAndroidInstallRef] got error: service unavailable"), 1);
    ref.OnGetRef(true, "utm_source=store", "");
    EXPECT_EQ(user->RegisterData().InstallRef(), "utm_source=store");
    // OnGetRef was called four times but gives three such lines; the failed call has the error
    // line checked above.
    EXPECT_EQ(CountLogs("[MobileInstallRef] Received Install Ref: "), 3) << "every answer is logged";
}

} // namespace
