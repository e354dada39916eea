#include "social_fixture.h"

#include "core/local_social_settings.h"
#include "social/adapters/local_adapter.h"

namespace {

using engine::json::Json;
using social::LocalAdapter;

class LocalAdapterTest : public social_test::SocialTest {};

TEST_F(LocalAdapterTest, TheLocalFrameVariablesGiveUid23AndItsProfile) {
    LocalAdapter adapter(Params(core::LocalSocialSettings::GetFakeInitData()));
    EXPECT_EQ(adapter.SN(), "local");
    EXPECT_TRUE(adapter.IsLoggedIn().Value());
    EXPECT_EQ(adapter.Uid(), "23");
    EXPECT_EQ(adapter.Locale(), "ru");
    engine::Promise<social::SocialProfile> profile = adapter.GetProfile();
    ASSERT_TRUE(profile.IsResolved());
    EXPECT_EQ(profile.Value().FirstName, "23");
    EXPECT_EQ(profile.Value().LastName, "23");
    EXPECT_TRUE(adapter.GetFriends(1).Value().empty());
    EXPECT_EQ(adapter.Invite("m", Json::object()).Value(), Json::array({""}));
    Frames();
    EXPECT_EQ(inits.size(), 1u);
}

TEST_F(LocalAdapterTest, ActionsAnswerAtOnceWithTheirFixedResults) {
    LocalAdapter adapter(Params());
    struct Case {
        std::unique_ptr<social::ISocialAction> action;
        Json result;
    };
    std::vector<Case> cases;
    cases.push_back({std::make_unique<social::SocialRequest>("m", "1", "k", "u", "t"), Json(true)});
    cases.push_back({std::make_unique<social::Payment>("n", "d", "1", 1.0f, Json::object()), Json()});
    cases.push_back({std::make_unique<social::Subscription>("n", "d", "1", 1.0f, Json::object()), Json()});
    cases.push_back({std::make_unique<social::Advertising>(social::Advertising::SHOW, Json::object()), Json(false)});
    cases.push_back({std::make_unique<social::AdvertisingPreroll>(Json::object()), Json(true)});
    for (const Case& c : cases) {
        social::ActionResult result = adapter.Request(*c.action);
        ASSERT_TRUE(result.IsResolved());
        EXPECT_EQ(result.Value(), c.result);
    }
    EXPECT_TRUE(adapter.Request(social::ReloadPage()).IsRejected());
}

TEST_F(LocalAdapterTest, IdentityValuesReadTheVkStyleFrameVariables) {
    LocalAdapter adapter(Params(Json::parse(R"({"is_app_user":"1","commun":"club5","request_key":"r1","wp":"a=1_b=2"})")));
    EXPECT_TRUE(adapter.AppUser());
    EXPECT_EQ(adapter.CommunityURL(), std::string(LocalAdapter::VK_COMMUNITY_PREFIX) + "club5");
    EXPECT_EQ(adapter.FlashVarsReferrer(), "r1");
    EXPECT_EQ(adapter.WallParams(), Json::parse(R"({"a":"1","b":"2"})"));
    EXPECT_EQ(LocalAdapter::ParseWallParams("a=1_broken"), Json::object());
    LocalAdapter bare(Params());
    EXPECT_FALSE(bare.AppUser());
    EXPECT_EQ(bare.CommunityURL(), "");
}

} // namespace
