/*
 * Checks how link tags in rich text become spans of shown characters, and how a screen point finds
 * its link. The first test feeds raw strings to the parser; the second builds a real text mesh and
 * aims at its characters.
 */
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/text_links.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"

#include <gtest/gtest.h>

namespace {

// Positions count shown characters only, and the last one is exclusive: in "a bc d" the link
// covers 2 and 3, so it is {2, 4}. The unclosed link q runs to the end of the text.
TEST(TextLinksTest, LinksAreFoundAsSpansOfTheShownText) {
    struct Case {
        const char* text;
        std::vector<std::tuple<std::string, int, int>> links;
    };
    const Case cases[] = {
        {R"(a <link="s1">bc</link> d)", {{"s1", 2, 4}}},
        {"<b>x</b><link=7><color=#f00>yz</color></link><link='q'>w", {{"7", 1, 3}, {"q", 3, 4}}},
        {"<noparse><link=1></noparse>ab", {}},
        {"</link>plain <linked>", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::tuple<std::string, int, int>> found;
        for (const engine::TextLink& link : engine::FindTextLinks(c.text)) {
            found.emplace_back(link.id, link.first, link.last);
        }
        EXPECT_EQ(found, c.links);
    }
}

TEST(TextLinksTest, APointOnALinksCharactersHitsItAndElsewhereNothing) {
    engine::Engine e;
    e.Log().SetEcho(false);
    engine::GameObject& object = e.CreateObject("Desc");
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({400.0f, 100.0f});
    object.GetTransform().SetPosition({500.0f, 500.0f, 0.0f});
    auto& text = object.AddComponent<engine::RichText>();
    text.SetFontSize(40.0f);
    text.SetAlignment(engine::TextAlignment::Left);
    text.SetText("ab <link=\"s\">cd</link> ef <link=t>g</link>");
    // No frame runs in this test, so the mesh is built by hand before its vertices are read.
    text.ForceMeshUpdate();
    const engine::TextMeshInfo& mesh = text.TextInfo();
    // The middle of a shown character, on the screen.
    auto centre = [&](int character) {
        // v and v + 2 are opposite corners of the character's quad, so their mean is its centre;
        // 500 adds the object's position.
        const size_t v = static_cast<size_t>(mesh.characters[static_cast<size_t>(character)].vertex_index);
        const engine::Vector3 low = mesh.vertices[v];
        const engine::Vector3 high = mesh.vertices[v + 2];
        return engine::Vector2{500.0f + (low.x + high.x) / 2.0f, 500.0f + (low.y + high.y) / 2.0f};
    };
    // The shown text is "ab cd ef g": c and d are 3 and 4, g is 9, while 0 and 7 are the plain a
    // and f.
    EXPECT_EQ(engine::FindIntersectingLink(text, centre(3), nullptr), 0);
    EXPECT_EQ(engine::FindIntersectingLink(text, centre(4), nullptr), 0);
    EXPECT_EQ(engine::FindIntersectingLink(text, centre(9), nullptr), 1);
    EXPECT_EQ(engine::FindIntersectingLink(text, centre(0), nullptr), -1);
    EXPECT_EQ(engine::FindIntersectingLink(text, centre(7), nullptr), -1);
    EXPECT_EQ(engine::FindIntersectingLink(text, {0.0f, 0.0f}, nullptr), -1);
}

} // namespace
