#pragma once

#include "engine/math_types.h"
#include "engine/widgets/bounds.h"
#include "engine/widgets/graphic.h"

#include <string>
#include <vector>

namespace engine {

enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
    Justified,
};

// One character of a text's mesh.
struct TextCharacterInfo {
    // A shown glyph: not white space and within the visible characters.
    bool is_visible = false;
    // The first of its four vertices.
    int vertex_index = 0;
    float baseline = 0.0f;
    int line = 0;
};

// The generated mesh of a text: four vertices per character (visible or not), bottom-left, top-left, top-right,
// bottom-right, in the text's own space (origin at its pivot), with one colour each.
struct TextMeshInfo {
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<TextCharacterInfo> characters;
    // Around the visible characters' vertices; empty at the origin when none is visible.
    engine::Bounds bounds;

    int CharacterCount() const { return static_cast<int>(characters.size()); }
};

// A text element that understands rich tags (<b>, <color=#FF0000>, <size=40>, <sprite=3>, ...)
// and can show only its first characters, for letter-by-letter reveals.
//
// Nothing is laid out, so the preferred size is an estimate that does not depend on a font:
//     width  = 0.5 * font_size * (characters of the longest line)
//     height = 1.2 * font_size * (number of lines)
// counted on the text without tags; empty text is 0 by 0. Size tags and auto-sizing do not change
// the estimate. The mesh follows the same metrics: every character advances 0.5 * font_size, lines are
// 1.2 * font_size apart, a glyph spans from 0.2 * font_size below its baseline to 0.8 * font_size above,
// the first baseline lies font_size below the top of the block, and lines are placed in the box by
// the alignment.
class RichText : public Graphic {
public:
    static constexpr int DEFAULT_MAX_VISIBLE_CHARACTERS = 99999;

    const std::string& Text() const { return m_text; }
    void SetText(std::string text) {
        m_text = std::move(text);
        m_properties_changed = true;
    }
    float FontSize() const { return m_font_size; }
    // A size that is not positive is refused with a warning.
    void SetFontSize(float size);
    engine::TextAlignment Alignment() const { return m_alignment; }
    void SetAlignment(engine::TextAlignment alignment) {
        m_alignment = alignment;
        m_properties_changed = true;
    }
    bool EnableAutoSizing() const { return m_enable_auto_sizing; }
    void SetEnableAutoSizing(bool enable) { m_enable_auto_sizing = enable; }
    float FontSizeMin() const { return m_font_size_min; }
    void SetFontSizeMin(float size) { m_font_size_min = size; }
    float FontSizeMax() const { return m_font_size_max; }
    void SetFontSizeMax(float size) { m_font_size_max = size; }
    int MaxVisibleCharacters() const { return m_max_visible_characters; }
    void SetMaxVisibleCharacters(int count) {
        m_max_visible_characters = count < 0 ? 0 : count;
        m_properties_changed = true;
    }
    // With rich text off, tags are shown (and counted) as they are written.
    bool RichTextEnabled() const { return m_rich_text; }
    void SetRichTextEnabled(bool enabled) { m_rich_text = enabled; }
    bool IsRightToLeft() const { return m_right_to_left; }
    void SetIsRightToLeft(bool right_to_left) { m_right_to_left = right_to_left; }
    // The material its font is drawn with; none (the font's own) until set.
    const engine::Material& FontSharedMaterial() const { return m_font_material; }
    void SetFontSharedMaterial(engine::Material material) { m_font_material = std::move(material); }

    // The text as shown: tags removed, <br> as a line break and each sprite tag as one U+FFFC.
    std::string PlainText() const;
    // Code points of PlainText(). A malformed UTF-8 byte counts as one character.
    int CharacterCount() const;
    float PreferredWidth() const;
    float PreferredHeight() const;

    // Generates the mesh from the text anew (undoing changes made to it) and clears the changed flag.
    void ForceMeshUpdate();
    int MeshUpdateCount() const { return m_mesh_updates; }
    // The mesh of the last ForceMeshUpdate; writable, for effects that bend or colour it before pushing it.
    const TextMeshInfo& TextInfo() const { return m_mesh; }
    TextMeshInfo& MutableTextInfo() { return m_mesh; }
    // Hands the changed vertices (and colours) to the renderer; counted.
    void UpdateVertexData() { ++m_vertex_pushes; }
    int VertexPushCount() const { return m_vertex_pushes; }
    // Set by a change of the text, size, alignment or visible characters (and by whoever marks it); cleared by
    // ForceMeshUpdate.
    bool HavePropertiesChanged() const { return m_properties_changed; }
    void SetHavePropertiesChanged(bool changed) { m_properties_changed = changed; }

    static std::string StripTags(const std::string& text);
    static int CountCodePoints(const std::string& utf8);

private:
    std::string m_text;
    float m_font_size = 36.0f;
    engine::TextAlignment m_alignment = engine::TextAlignment::TopLeft;
    bool m_enable_auto_sizing = false;
    float m_font_size_min = 18.0f;
    float m_font_size_max = 72.0f;
    int m_max_visible_characters = DEFAULT_MAX_VISIBLE_CHARACTERS;
    bool m_rich_text = true;
    bool m_right_to_left = false;
    engine::Material m_font_material;
    int m_mesh_updates = 0;
    int m_vertex_pushes = 0;
    bool m_properties_changed = true;
    TextMeshInfo m_mesh;
};

// Plain text is the same element with no tags in it.
using Text = RichText;

} // namespace engine
