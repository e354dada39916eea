/*
 * Turns tagged text into plain text and estimates its layout from fixed proportions of the font
 * size, without reading font data. ReadTag decides whether a '<' opens a known tag, and StripTags
 * uses it to drop or replace tags. PlainText feeds the character count, the preferred sizes and
 * ForceMeshUpdate, so all of them work on the same characters. ForceMeshUpdate rebuilds the mesh
 * from scratch, with one quad and one info record per code point, placed by the alignment inside
 * the box.
 */
#include "engine/widgets/rich_text.h"

#include "engine/engine.h"
#include "engine/widgets/rect_transform.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <string_view>

namespace engine {

namespace {

// Three bytes that SequenceLength reads as one code point, so a sprite tag takes up one character
// in counts and in the mesh.
constexpr std::string_view OBJECT_REPLACEMENT = "\xEF\xBF\xBC";

// Entries must be lower case, as ReadTag lowers a name before looking it up. A tag whose name is
// not listed stays in the text as written; the order does not matter.
constexpr std::string_view TAG_NAMES[] = {
    "align",        "allcaps",       "alpha",       "b",         "br",        "color",
    "cspace",       "font",          "font-weight", "gradient",  "i",         "indent",
    "line-height",  "line-indent",   "link",        "lowercase", "margin",    "margin-left",
    "margin-right", "mark",          "mspace",      "nobr",      "noparse",   "page",
    "pos",          "rotate",        "s",           "size",      "smallcaps", "space",
    "sprite",       "strikethrough", "style",       "sub",       "sup",       "u",
    "underline",    "uppercase",     "voffset",     "width",     "material",
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: tolower on a negative char, such as a UTF-8 byte where
    // char is signed, is undefined.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool IsHexColor(std::string_view body) {
    if (body.size() < 2 || body[0] != '#') {
        return false;
    }
    std::string_view digits = body.substr(1);
    size_t n = digits.size();
    // "#fff" and "#ff8800" pass; a five-digit body does not and is shown as text.
    return (n == 3 || n == 4 || n == 6 || n == 8) &&
           std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isxdigit(c); });
}

struct Tag {
    bool closing = false;
    std::string name;  // lower case; "#" for a colour shorthand
    size_t length = 0; // bytes from '<' to '>' inclusive
};

// A tag at text[at] (which is '<'), or a tag with length 0 when what follows is plain text.
Tag ReadTag(std::string_view text, size_t at) {
    Tag tag;
    // Stops at the next '<' as well, so in "a < b <i>" the first '<' is plain text and the later
    // tag is still found.
    size_t end = text.find_first_of("<>", at + 1);
    if (end == std::string_view::npos || text[end] != '>') {
        return tag;
    }
    std::string_view body = text.substr(at + 1, end - at - 1);
    if (!body.empty() && body[0] == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    if (!tag.closing && IsHexColor(body)) {
        tag.name = "#";
        tag.length = end - at + 1;
        return tag;
    }
    // "size=20" yields "size". Without '=' or a space name_end is npos, and the whole body is the
    // name.
    size_t name_end = body.find_first_of("= ");
    std::string name = Lower(body.substr(0, name_end));
    // A closing tag may hold nothing but its name: "</color>" is a tag, "</color=red>" is text.
    if (tag.closing && name_end != std::string_view::npos) {
        return tag;
    }
    if (std::find(std::begin(TAG_NAMES), std::end(TAG_NAMES), name) == std::end(TAG_NAMES)) {
        return tag;
    }
    tag.name = std::move(name);
    tag.length = end - at + 1;
    return tag;
}

// Bytes of the UTF-8 sequence starting at s[i]; 1 for a malformed one.
size_t SequenceLength(std::string_view s, size_t i) {
    auto byte = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A continuation
    // byte in lead position matches no pattern and gives 0.
    size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
    // A sequence cut off by the end of the string counts as one byte. The result is at least 1, so
    // loops that step by it always move on.
    if (length == 0 || i + length > s.size()) {
        return 1;
    }
    for (size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return length;
}

} // namespace

// Copies byte by byte, which leaves multi-byte characters whole because '<' never occurs inside a
// UTF-8 sequence.
std::string RichText::StripTags(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool no_parse = false;
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '<') {
            out += text[i++];
            continue;
        }
        Tag tag = ReadTag(text, i);
        // Inside noparse only its closing tag is recognised, so "<noparse><b></noparse>" gives
        // "<b>". A rejected '<' is copied alone and scanning resumes right after it.
        if (tag.length == 0 || (no_parse && !(tag.closing && tag.name == "noparse"))) {
            out += text[i++];
            continue;
        }
        if (tag.name == "noparse") {
            no_parse = !tag.closing;
        } else if (!tag.closing && tag.name == "sprite") {
            out += OBJECT_REPLACEMENT;
        } else if (!tag.closing && tag.name == "br") {
            out += '\n';
        }
        i += tag.length;
    }
    return out;
}

int RichText::CountCodePoints(const std::string& utf8) {
    int count = 0;
    for (size_t i = 0; i < utf8.size(); i += SequenceLength(utf8, i)) {
        // Each byte of a malformed sequence counts as one character, as it does in
        // ForceMeshUpdate.
        ++count;
    }
    return count;
}

void RichText::SetFontSize(float size) {
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes;
    // isfinite refuses infinity. A refused size leaves the old one in place.
    if (!(size > 0.0f) || !std::isfinite(size)) {
        GetEngine().LogWarning("[RichText] font size " + std::to_string(size) + " refused on \"" + Name() + "\"");
        return;
    }
    m_font_size = size;
    m_properties_changed = true;
}

std::string RichText::PlainText() const {
    return m_rich_text ? StripTags(m_text) : m_text;
}

int RichText::CharacterCount() const {
    return CountCodePoints(PlainText());
}

float RichText::PreferredWidth() const {
    std::string plain = PlainText();
    int longest = 0;
    size_t start = 0;
    // The <= lets an empty text, or the empty line after a final newline, pass through once; start
    // then becomes size + 1 and the loop ends.
    while (start <= plain.size()) {
        size_t end = plain.find('\n', start);
        if (end == std::string::npos) {
            end = plain.size();
        }
        longest = std::max(longest, CountCodePoints(plain.substr(start, end - start)));
        start = end + 1;
    }
    // Each character is taken as half the font size wide: "ab\nabcd" at size 20 gives 4 * 10 = 40.
    return 0.5f * m_font_size * static_cast<float>(longest);
}

float RichText::PreferredHeight() const {
    std::string plain = PlainText();
    if (plain.empty()) {
        return 0.0f;
    }
    // A trailing newline opens another line, so "a\n" at size 20 is two lines, 48 high.
    auto lines = 1 + std::count(plain.begin(), plain.end(), '\n');
    return 1.2f * m_font_size * static_cast<float>(lines);
}

void RichText::ForceMeshUpdate() {
    ++m_mesh_updates;
    m_properties_changed = false;
    m_mesh.vertices.clear();
    m_mesh.colors.clear();
    m_mesh.characters.clear();

    const std::string plain = PlainText();
    const float advance = 0.5f * m_font_size;
    const float line_height = 1.2f * m_font_size;
    // Characters per line, to place each line by the alignment.
    std::vector<int> line_lengths(1, 0);
    // A separate pass, since a line's full width must be known before its first character can be
    // placed.
    for (size_t i = 0; i < plain.size(); i += SequenceLength(plain, i)) {
        if (plain[i] == '\n') {
            line_lengths.push_back(0);
        } else {
            ++line_lengths.back();
        }
    }
    const RectTransform* rect = GetRectTransform();
    const float block_height = line_height * static_cast<float>(line_lengths.size());
    // Without a RectTransform the box is just as large as the text, with its top at y = 0, so
    // vertical alignment has no effect.
    engine::Rect box = rect != nullptr ? rect->Rect() : engine::Rect{0.0f, -block_height, PreferredWidth(), block_height};
    const int a = static_cast<int>(m_alignment);
    // The alignment value is read as a cell in a grid three wide: 5 gives horizontal 1.0 (5 % 3 =
    // 2) and vertical 0.5 (5 / 3 = 1). Justified text is placed from the top left.
    const float horizontal = m_alignment == TextAlignment::Justified ? 0.0f : static_cast<float>(a % 3) * 0.5f;
    const float vertical = m_alignment == TextAlignment::Justified ? 0.0f : static_cast<float>(a / 3) * 0.5f;
    const float first_baseline = box.YMax() - (box.height - block_height) * vertical - m_font_size;

    const engine::Color color = Graphic::Color();
    Vector3 low{};
    Vector3 high{};
    bool any_visible = false;
    int line = 0;
    int column = 0;
    int index = 0;
    for (size_t i = 0; i < plain.size(); i += SequenceLength(plain, i), ++index) {
        const float line_width = advance * static_cast<float>(line_lengths[static_cast<size_t>(line)]);
        // In a box from -50 to 50, a centred line of four characters with advance 10 starts at -50
        // + (100 - 40) * 0.5 = -20.
        const float x = box.XMin() + (box.width - line_width) * horizontal + advance * static_cast<float>(column);
        const float baseline = first_baseline - line_height * static_cast<float>(line);
        const char c = plain[i];
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        TextCharacterInfo info;
        // The index also counts blanks and newlines: a limit of 3 on "a bc" shows "a" and "b".
        info.is_visible = !blank && index < m_max_visible_characters;
        info.vertex_index = static_cast<int>(m_mesh.vertices.size());
        info.baseline = baseline;
        info.line = line;
        const float bottom = baseline - 0.2f * m_font_size;
        const float top = baseline + 0.8f * m_font_size;
        const float right = x + (c == '\n' ? 0.0f : advance);
        // Hidden and blank characters get their four vertices too, so vertex_index is always four
        // times the character's index and colors stays parallel to vertices.
        m_mesh.vertices.push_back({x, bottom, 0.0f});
        m_mesh.vertices.push_back({x, top, 0.0f});
        m_mesh.vertices.push_back({right, top, 0.0f});
        m_mesh.vertices.push_back({right, bottom, 0.0f});
        m_mesh.colors.insert(m_mesh.colors.end(), 4, color);
        m_mesh.characters.push_back(info);
        if (info.is_visible) {
            // The first visible character seeds both corners; starting from zero would stretch the
            // bounds to the origin.
            if (!any_visible) {
                low = {x, bottom, 0.0f};
                high = {right, top, 0.0f};
                any_visible = true;
            }
            low = {std::min(low.x, x), std::min(low.y, bottom), 0.0f};
            high = {std::max(high.x, right), std::max(high.y, top), 0.0f};
        }
        // Done after the newline is recorded, so it belongs to the line it ends, as a quad of zero
        // width at that line's right end.
        if (c == '\n') {
            ++line;
            column = 0;
        } else {
            ++column;
        }
    }
    m_mesh.bounds = any_visible ? engine::Bounds{(low + high) * 0.5f, high - low} : engine::Bounds{};
}

} // namespace engine
