#include "social_fixture.h"

#include "core/png_codec.h"
#include "engine/hash.h"

namespace {

using engine::json::Json;
using social::AbstractSocialAdapter;
using social::ActionResult;
using social::SocialActionHandler;

class PlainAdapter : public AbstractSocialAdapter {
public:
    PlainAdapter(std::string sn, social::SocialAdapterParams params)
        : AbstractSocialAdapter("PlainAdapter", std::move(sn), std::move(params)) {}
};

class AbstractSocialAdapterTest : public social_test::SocialTest {};

TEST_F(AbstractSocialAdapterTest, IdentityComesFromTheFrameVariablesWithFallbacks) {
    PlainAdapter bare("vk", Params());
    EXPECT_EQ(bare.Uid(), "");
    EXPECT_EQ(bare.Pm8Uid(), "");
    EXPECT_TRUE(bare.AppUser());
    EXPECT_FALSE(bare.CommunityURL().has_value());
    EXPECT_FALSE(bare.IsDirectGames());
    EXPECT_FALSE(bare.IsMobile());
    EXPECT_EQ(bare.Locale(), "en");

    PlainAdapter full("vk", Params(Json::parse(
                                R"({"uid":"5","auth_key":"k1234","multi_uid":"9","app_user":false,"locale":"ru",
                                    "commun":"club1","is_direct_games":true})")));
    EXPECT_EQ(full.Uid(), "5");
    EXPECT_EQ(full.Pm8Uid(), "9");
    EXPECT_EQ(full.Pm8AuthKey(), "k1234");
    EXPECT_FALSE(full.AppUser());
    EXPECT_EQ(full.CommunityURL(), "club1");
    EXPECT_TRUE(full.IsMobile());
    EXPECT_EQ(full.Locale(), "ru");
}

TEST_F(AbstractSocialAdapterTest, TheFirstMatchingHandlerServesAnActionAndNoneRejects) {
    PlainAdapter adapter("vk", Params());
    adapter.AddActionsHandlers({
        SocialActionHandler::Of<social::Payment>([](const social::Payment&) { return ActionResult::Resolved(1); }),
        SocialActionHandler::Of<social::Payment>([](const social::Payment&) { return ActionResult::Resolved(2); }),
    });
    ActionResult paid = adapter.Request(social::Payment("n", "d", "1", 1.0f, Json::object()));
    ASSERT_TRUE(paid.IsResolved());
    EXPECT_EQ(paid.Value(), Json(1));
    // A subscription is no payment.
    EXPECT_TRUE(adapter.Request(social::Subscription("n", "d", "1", 1.0f, Json::object())).IsRejected());
    EXPECT_TRUE(adapter.Request(social::ReloadPage()).IsRejected());
}

TEST_F(AbstractSocialAdapterTest, ShareIsNotAvailableByDefault) {
    PlainAdapter adapter("vk", Params());
    EXPECT_TRUE(adapter.Share("https://x").IsRejected());
    EXPECT_EQ(CountLogs("Share is not available on vk adapter"), 1);
    EXPECT_EQ(CountLogs("[PlainAdapter] Create"), 1);
}

TEST_F(AbstractSocialAdapterTest, AfterInitCallsBackAFrameLaterThenTellsThePage) {
    PlainAdapter adapter("vk", Params());
    adapter.AfterInit();
    EXPECT_TRUE(inits.empty());
    EXPECT_TRUE(page.CallsOf("onAdapterInit").empty());
    Frames();
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0], &adapter);
    EXPECT_EQ(page.CallsOf("onAdapterInit").size(), 1u);
}

TEST_F(AbstractSocialAdapterTest, NothingReachesAFreedAdapter) {
    auto adapter = std::make_unique<PlainAdapter>("vk", Params());
    adapter->AfterInit();
    adapter->Free();
    adapter.reset();
    Frames(2);
    EXPECT_TRUE(inits.empty());
    EXPECT_FALSE(social::ExternalInterface::HasCallback("getScreenshot"));
}

TEST_F(AbstractSocialAdapterTest, PageCallbacksAnswerUserNameAndScreenshot) {
    PlainAdapter adapter("vk", Params());
    page.Inject(R"({"name":"getUserName","data":"x","needResponse":true})");
    ASSERT_EQ(page.CallsOf("Response_getUserName").size(), 1u);
    page.Inject(R"({"name":"enableDisableKeyboardCapture","data":true,"needResponse":true})");
    EXPECT_TRUE(page.CallsOf("Response_enableDisableKeyboardCapture").empty());

    engine.Device().screen_width = 8;
    engine.Device().screen_height = 6;
    engine::Promise<std::string> shot = adapter.GetScreenshot();
    EXPECT_TRUE(shot.IsPending());
    Frames();
    ASSERT_TRUE(shot.IsResolved());
    std::optional<std::string> png = engine::Base64Decode(shot.Value());
    ASSERT_TRUE(png.has_value());
    auto texture = core::PngCodec::Decode(*png, "shot");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 8);
    EXPECT_EQ(texture->Height(), 6);
    EXPECT_EQ(texture->Pixels()[0], screen.red);
    EXPECT_EQ(texture->Pixels()[2], screen.blue);
}

TEST_F(AbstractSocialAdapterTest, ReloadPageCallsThePageAndTheBaseHasNoTransactionQueue) {
    PlainAdapter adapter("vk", Params());
    ActionResult reload = adapter.ReloadPage();
    ASSERT_TRUE(reload.IsResolved());
    EXPECT_EQ(reload.Value(), Json::parse(R"({"result":true})"));
    EXPECT_EQ(page.CallsOf("reloadPage").size(), 1u);
    EXPECT_THROW(adapter.ParseTransactionQueue(Json::object()), std::logic_error);
}

} // namespace
