// The small components beside the VK client: the e-mail label, the turning cube, the popup's size and place.
#include "engine/transform.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "social/web/vk_samples.h"
#include "social_fixture.h"

#include <cmath>

namespace {

class VkSamplesTest : public social_test::SocialTest {};

TEST_F(VkSamplesTest, TheEmailLabelShowsTheTokensAddressOrSaysItIsUnknown) {
    // The second pass has no address at all, which must give the fixed text. Each pass builds its
    // own object, so a label never shows the text of the pass before.
    for (const std::optional<std::string>& email : {std::optional<std::string>("player@example.org"),
                                                    std::optional<std::string>()}) {
        social::VKToken token = ValidToken();
        token.email = email;
        // The token has to be in place before the frame in which the label is checked.
        social::VkApi::SetCurrentToken(token);
        engine::GameObject& object = engine.CreateObject("Email");
        auto& label = object.AddComponent<engine::RichText>();
        object.AddComponent<social::GetEmailIfAvailable>();
        Frames(1);
        EXPECT_EQ(label.Text(), email.value_or("Email is uknown"));
    }
}

TEST_F(VkSamplesTest, TheCubeTurnsAboutTheUpAxisByItsSpeedTimesTheFrameTime) {
    engine::GameObject& object = engine.CreateObject("Cube");
    object.AddComponent<social::RotateCube>().Degree_per_second = 90;
    // Thirty frames at 60 per second are half a second, and 90 degrees per second for that time
    // gives 45. The half-degree tolerance leaves room for rounding in the summed frame times.
    Frames(30);
    const engine::Vector3 angles = object.GetTransform().LocalEulerAngles();
    EXPECT_NEAR(angles.y, 45.0f, 0.5f);
    EXPECT_NEAR(angles.x, 0.0f, 1e-3f);
    EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
}

TEST_F(VkSamplesTest, ThePopupTakesItsDesiredSizeUpToTheScreenAndItsMargins) {
    engine.Device().screen_width = 1080;
    engine.Device().screen_height = 1920;
    struct Case {
        float width, height, x_margins, y_margins;
        engine::Vector2 size;
    };
    // The limit is the screen plus the margin on both sides: 1080 + 2 * 10 = 1100 and 1920 + 2 *
    // 20 = 1960. Negative margins shrink it: 1080 - 80 = 1000 and 1920 - 60 = 1860. A size of 800
    // by 600 is under the limit and stays.
    for (const Case& c : {Case{800, 600, 10, 20, {800, 600}}, Case{2000, 3000, 10, 20, {1100, 1960}},
                          Case{2000, 3000, -40, -30, {1000, 1860}}}) {
        engine::GameObject& object = engine.CreateObject("Popup");
        auto& rect = object.AddComponent<engine::RectTransform>();
        auto& layout = object.AddComponent<social::BasePopupLayout>();
        layout.desiredWithd = c.width;
        layout.desiredHeight = c.height;
        layout.xMargins = c.x_margins;
        layout.yMargins = c.y_margins;
        Frames(1);
        EXPECT_EQ(rect.SizeDelta().x, c.size.x);
        EXPECT_EQ(rect.SizeDelta().y, c.size.y);
        EXPECT_EQ(rect.AnchoredPosition().x, 0.0f);
        // The vertical margin also becomes the popup's offset, sign included, while the horizontal
        // one affects the width only.
        EXPECT_EQ(rect.AnchoredPosition().y, c.y_margins);
    }
}

TEST(VkSamplesExtentionsTest, SafeGivesTheTextOrAnEmptyOne) {
    EXPECT_EQ(social::Extentions::safe(std::string("abc")), "abc");
    EXPECT_EQ(social::Extentions::safe(std::nullopt), "");
}

} // namespace
