/*
 * Finds the link spans of a rich text and tells which one lies under a screen point. FindTextLinks
 * scans the raw string for tags but records positions in shown characters, so that
 * FindIntersectingLink can use them directly as indices into the text's mesh.
 */
#include "engine/ui/text_links.h"

#include "engine/ui/ui_geometry.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"

#include <cctype>

namespace engine {

namespace {

// The shown code points of the text's first bytes.
int ShownBefore(const std::string& text, size_t bytes) {
    return RichText::CountCodePoints(RichText::StripTags(text.substr(0, bytes)));
}

bool StartsWithTag(const std::string& text, size_t at, std::string_view tag) {
    if (text.size() < at + tag.size()) {
        return false;
    }
    // Only the text is lowered, so the tag passed in must be lower case already.
    for (size_t i = 0; i < tag.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != tag[i]) {
            return false;
        }
    }
    return true;
}

std::string LinkId(std::string_view body) {
    const size_t equals = body.find('=');
    if (equals == std::string_view::npos) {
        return {};
    }
    std::string_view value = body.substr(equals + 1);
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

} // namespace

// For "a<link=x>bc</link>" the opening tag has 1 shown character before it and the closing tag 3,
// which gives the span [1, 3) with id "x".
std::vector<TextLink> FindTextLinks(const std::string& text) {
    std::vector<TextLink> links;
    bool open = false;
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        // The character after the name must end it, so a longer name such as "<linked>" does not
        // match.
        const bool opening = StartsWithTag(text, at, "<link") &&
                             (at + 5 < text.size() && (text[at + 5] == '=' || text[at + 5] == '>' || text[at + 5] == ' '));
        const bool closing = StartsWithTag(text, at, "</link>");
        if (!opening && !closing) {
            continue;
        }
        const size_t end = text.find('>', at);
        if (end == std::string::npos) {
            break;
        }
        // Stripping the prefix with and without the tag gives equal counts only when the tag
        // itself is hidden.
        const int before = ShownBefore(text, at);
        // A tag the text shows (inside <noparse>, or not a tag after all) is no link.
        if (ShownBefore(text, end + 1) != before) {
            continue;
        }
        if (opening) {
            // Links do not nest: a new one ends the one still open at its own start, and a closing
            // tag with none open is ignored.
            if (open) {
                links.back().last = before;
            }
            links.push_back({LinkId(std::string_view(text).substr(at + 1, end - at - 1)), before, before});
            open = true;
        } else if (open) {
            links.back().last = before;
            open = false;
        }
    }
    if (open) {
        links.back().last = RichText::CountCodePoints(RichText::StripTags(text));
    }
    return links;
}

int FindIntersectingLink(RichText& text, Vector2 screen, const Camera* camera) {
    const RectTransform* rect = text.GetRectTransform();
    if (rect == nullptr) {
        return -1;
    }
    const std::optional<Vector2> local = UiGeometry::ScreenToLocalPointByCamera(*rect, camera, screen);
    if (!local) {
        return -1;
    }
    // The mesh must match the current text before its characters are looked up by link positions.
    text.ForceMeshUpdate();
    const TextMeshInfo& mesh = text.TextInfo();
    const std::vector<TextLink> links = FindTextLinks(text.Text());
    for (size_t i = 0; i < links.size(); ++i) {
        // The mesh may hold fewer characters than the link spans, so both ends bound the loop.
        for (int c = links[i].first; c < links[i].last && c < mesh.CharacterCount(); ++c) {
            const auto& info = mesh.characters[static_cast<size_t>(c)];
            const Vector3 low = mesh.vertices[static_cast<size_t>(info.vertex_index)];
            // The first vertex and the one two after it serve as opposite corners of the
            // character's box. A point in a gap between boxes hits no link.
            const Vector3 high = mesh.vertices[static_cast<size_t>(info.vertex_index) + 2];
            if (local->x >= low.x && local->x <= high.x && local->y >= low.y && local->y <= high.y) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

} // namespace engine
