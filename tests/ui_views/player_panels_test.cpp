/*
 * Checks how a player panel shows a user's nick, level, portraits and experience, and how it
 * follows later changes. NewPanel registers a template that builds the parts, hands them to the
 * component and sets its flag, then instantiates it and returns pointers to those parts. The tests
 * change the user through ApplyUser and SetAmount and read the parts directly, without asking the
 * panel to redraw. The added levels and portrait templates must be in place before a panel is
 * made, which the fixture's constructor sees to.
 */
#include "engine/widgets/slider.h"
#include "ui/tween_slider_float.h"
#include "ui_views/player_panels.h"
#include "views_fixture.h"

namespace {

using namespace views_test;
using ui_views::PlayerInfoPanel;

// Id of the item whose amount the panels show as experience. The need added for level 5 in Tables
// spells out the same number, so the two must change together.
constexpr int EXP = 11;

// Portrait resources by the items' type and model id; a fourth level without experience to reach and a fifth that
// asks for none.
class PlayerPanelsTest : public ViewsTest {
protected:
    PlayerPanelsTest() : ViewsTest(Tables()) {
        // Bare objects are enough here, because Portrait reads nothing but the name of the
        // instance.
        for (const char* path : {"avatar/avatar_1", "avatar/avatar_2", "frame/frame_1", "frame/frame_2"}) {
            engine.RegisterTemplate(path, [](engine::GameObject& object) {
                object.AddComponent<engine::RectTransform>();
            });
        }
    }
    static std::map<std::string, std::string> Tables() {
        auto tables = ViewsTest::Tables();
        std::string& levels = tables["user_levels"];
        // The last closing brace ends the whole table, so the new entries land after the existing
        // ones. The text starts with a comma and therefore relies on the table already holding an
        // entry.
        levels.insert(levels.rfind('}'), R"(, "4": {"id": 4}, "5": {"id": 5, "need": {"id": 11, "cnt": 0}})");
        return tables;
    }

    // Without experience parts, exp and bar stay null and must not be read.
    struct Panel {
        PlayerInfoPanel* view = nullptr;
        engine::GameObject* avatar = nullptr;
        engine::GameObject* frame = nullptr;
        engine::RichText* level = nullptr;
        engine::RichText* nick = nullptr;
        engine::RichText* exp = nullptr;
        ui::TweenSliderFloat* bar = nullptr;
    };
    // A panel made from its template: parts first, then the component wakes.
    Panel NewPanel(bool current, bool with_exp) {
        Panel panel;
        // The builder holds a reference to the local panel, so it may run only while NewPanel is
        // still active. Instantiating this template later would write through a dangling
        // reference.
        engine.RegisterTemplate("Test/Panel", [&panel, current, with_exp, this](engine::GameObject& root) {
            root.AddComponent<engine::RectTransform>();
            panel.avatar = &Object("Avatar", &root);
            panel.frame = &Object("Frame", &root);
            panel.level = &NewText(&root, "Level");
            panel.nick = &NewText(&root, "Nick");
            if (with_exp) {
                panel.exp = &NewText(&root, "Exp");
                engine::GameObject& bar = Object("Bar", &root);
                bar.AddComponent<engine::Slider>();
                panel.bar = &bar.AddComponent<ui::TweenSliderFloat>();
            }
            panel.view = &root.AddComponent<PlayerInfoPanel>();
            panel.view->SetParts({panel.frame, panel.avatar, panel.level});
            panel.view->SetInfoParts({panel.nick, panel.exp, panel.bar});
            // Set while the template is being built, because the panel decides on creation whether
            // to show the own player.
            panel.view->IsCurrent = current;
        });
        EXPECT_NE(engine.Instantiate("Test/Panel"), nullptr);
        return panel;
    }
    Panel CurrentPanel(bool with_exp) { return NewPanel(true, with_exp); }
    // Gives the name of a single child, otherwise the number of children as text. An old portrait
    // left beside the new one reads "2", an empty container "0".
    static std::string Portrait(const engine::GameObject* container) {
        return container->ChildCount() == 1 ? container->Child(0)->Name() : std::to_string(container->ChildCount());
    }
};

TEST_F(PlayerPanelsTest, PanelFollowsNickLevelPortraitAndExperience) {
    ApplyUser(R"({"info": {"nick": "Ann", "level": 1, "avatar": 40, "frame": 50}})");
    SetAmount(EXP, 40);
    Panel panel = CurrentPanel(true);
    EXPECT_EQ(panel.nick->Text(), "Ann");
    EXPECT_EQ(panel.level->Text(), "1");
    EXPECT_EQ(Portrait(panel.avatar), "avatar_1(Clone)");
    EXPECT_EQ(Portrait(panel.frame), "frame_1(Clone)");
    EXPECT_EQ(panel.exp->Text(), "40/100");
    // 40 of the 100 needed at level 1 gives 0.4.
    EXPECT_FLOAT_EQ(panel.bar->RealValue.Value(), 0.4f);

    ApplyUser(R"({"info": {"nick": "Annie", "level": 2, "avatar": 41, "frame": 51}})");
    SetAmount(EXP, 125);
    EXPECT_EQ(panel.nick->Text(), "Annie");
    EXPECT_EQ(panel.level->Text(), "2");
    EXPECT_EQ(Portrait(panel.avatar), "avatar_2(Clone)") << "the old portrait is gone at once";
    EXPECT_EQ(Portrait(panel.frame), "frame_2(Clone)");
    EXPECT_EQ(panel.exp->Text(), "125/250");
    // 125 of 250 gives 0.5. This is the target value, already set before the bar has moved.
    EXPECT_FLOAT_EQ(panel.bar->RealValue.Value(), 0.5f);
    driver.Advance(2.0);
    EXPECT_FLOAT_EQ(panel.bar->DisplayValue.Value(), 0.5f) << "the bar glides there";

    // A destroyed panel follows nothing: its texts are freed with it, so an update that still reached them would be
    // a use after free (the sanitizer build runs this test).
    engine.Destroy(panel.view->GetGameObject());
    driver.Frames(1);
    ApplyUser(R"({"info": {"nick": "Gone", "level": 3}})");
    SetAmount(EXP, 300);
}

TEST_F(PlayerPanelsTest, NewLevelRedrawsTheExperienceNeeded) {
    ApplyUser(R"({"info": {"level": 1}})");
    // More than level 1 asks for: the text keeps the full 260 and does not stop at 100. Afterwards
    // only the level changes, so the redraw to 250 has to come from the level.
    SetAmount(EXP, 260);
    Panel panel = CurrentPanel(true);
    EXPECT_EQ(panel.exp->Text(), "260/100");
    ApplyUser(R"({"info": {"level": 2}})");
    EXPECT_EQ(panel.exp->Text(), "260/250");
}

TEST_F(PlayerPanelsTest, LevelWithoutExperienceToReachShowsAFullBar) {
    // Level 4 has no need entry and level 5 has one with a count of zero. Both read as 0 needed,
    // where a plain division of 600 by 0 would give no usable bar value.
    for (const int level : {4, 5}) {
        SCOPED_TRACE(level);
        ApplyUser(R"({"info": {"level": )" + std::to_string(level) + "}}");
        SetAmount(EXP, 600);
        Panel panel = CurrentPanel(true);
        EXPECT_EQ(panel.exp->Text(), "600/0");
        EXPECT_FLOAT_EQ(panel.bar->RealValue.Value(), 1.0f);
    }
}

TEST_F(PlayerPanelsTest, PortraitWithoutItemsIsEmptyUntilAnAnswerSetsOne) {
    ApplyUser(R"({"info": {"avatar": 999, "frame": 998}})");
    Panel panel = CurrentPanel(false);
    EXPECT_EQ(panel.avatar->ChildCount(), 0u);
    EXPECT_EQ(panel.frame->ChildCount(), 0u);
    // The answer names no avatar, so that container stays empty while the frame gets its portrait.
    ApplyUser(R"({"info": {"nick": "Bo", "level": 2, "frame": 50}})");
    EXPECT_EQ(Portrait(panel.frame), "frame_1(Clone)");
    EXPECT_EQ(panel.avatar->ChildCount(), 0u);
    EXPECT_EQ(panel.nick->Text(), "Bo") << "no experience parts, still the nick";
    EXPECT_EQ(panel.level->Text(), "2");
}

TEST_F(PlayerPanelsTest, OnlyACurrentPanelShowsTheOwnPlayerWhenCreated) {
    ApplyUser(R"({"info": {"nick": "Cy", "level": 3, "avatar": 41}})");
    Panel other = NewPanel(false, true);
    EXPECT_EQ(other.nick->Text(), "");
    EXPECT_EQ(other.avatar->ChildCount(), 0u);
    // A null user is accepted and leaves the nick empty; the real user set next fills the same
    // panel.
    other.view->SetUser(nullptr);
    EXPECT_EQ(other.nick->Text(), "");
    other.view->SetUser(user.get());
    EXPECT_EQ(other.nick->Text(), "Cy");
    EXPECT_EQ(Portrait(other.avatar), "avatar_2(Clone)");
}

} // namespace
