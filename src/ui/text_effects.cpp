/*
 * Reworks the generated mesh of a rich text in two unrelated ways: the warp components bend its
 * characters along a curve, and TextColorEvalute runs a gradient through its vertex colours. Both
 * rebuild the mesh, edit the vertex data in place and push it back with UpdateVertexData. The warp
 * components share Bend but check for changes at different times: WarpTextUpdate in Update,
 * WarpTextUpdate2 in LateUpdate with its own test for new text. Bend records the settings it used,
 * and SettingsChanged compares against them.
 */
#include "ui/text_effects.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr float RAD_TO_DEG = 57.29578f;

// A positive angle turns counterclockwise: 90 degrees takes (1, 0) to (0, 1).
engine::Vector3 RotateZ(engine::Vector3 v, float degrees) {
    const float radians = degrees / RAD_TO_DEG;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Stands for the whole curve in the change check; a curve of fewer than two keys counts as 0.
float SecondKeyValue(const engine::AnimationCurve& curve) {
    return curve.Length() > 1 ? curve[1].value : 0.0f;
}

} // namespace

// --- WarpTextBase ---

void WarpTextBase::PrepareCurve() {
    VertexCurve.SetPreWrapMode(engine::CurveWrapMode::Once);
    VertexCurve.SetPostWrapMode(engine::CurveWrapMode::Once);
}

bool WarpTextBase::SettingsChanged() const {
    return CurveScale != old_CurveScale || SecondKeyValue(VertexCurve) != SecondKeyValue(old_curve);
}

void WarpTextBase::Bend() {
    // Recorded before the early returns, so a missing or empty label does not keep SettingsChanged
    // true.
    old_CurveScale = CurveScale;
    old_curve = VertexCurve;
    engine::RichText* text = m_text.Get();
    if (text == nullptr) {
        return;
    }
    // Gives fresh, unbent vertices; without it each bend would be laid over the last one.
    text->ForceMeshUpdate();
    engine::TextMeshInfo& mesh = text->MutableTextInfo();
    if (mesh.CharacterCount() == 0) {
        return;
    }
    float min_x = mesh.bounds.Min().x;
    float max_x = mesh.bounds.Max().x;
    if (m_span_from_rect) {
        if (const engine::RectTransform* rect = text->GetRectTransform()) {
            min_x = rect->Rect().XMin();
            max_x = rect->Rect().XMax();
        }
    }
    const float span = max_x - min_x;
    // Without a span there is nowhere along the curve to put a character: the mesh stays unbent.
    if (!(span > 0.0f)) {
        text->UpdateVertexData();
        return;
    }
    for (const engine::TextCharacterInfo& character : mesh.characters) {
        if (!character.is_visible) {
            continue;
        }
        const auto index = static_cast<size_t>(character.vertex_index);
        // A character uses four consecutive vertices, so the last of them must exist.
        if (index + 3 >= mesh.vertices.size()) {
            continue;
        }
        engine::Vector3* v = &mesh.vertices[index];
        const float mid_x = (v[0].x + v[2].x) / 2.0f;
        const engine::Vector3 pivot{mid_x, character.baseline, 0.0f};
        // The character's centre as a fraction of the span: with min_x 0, span 200 and mid_x 50 it
        // is 0.25. A curve value of 2 there and a CurveScale of 10 raise the character by 20.
        const float x0 = (mid_x - min_x) / span;
        const float x1 = x0 + 0.0001f;
        const float y0 = VertexCurve.Evaluate(x0) * CurveScale;
        const float y1 = VertexCurve.Evaluate(x1) * CurveScale;
        // Slope of the curve in text units, taken over a step of 0.0001 of the span: with a span
        // of 200 the run is 0.02.
        engine::Vector2 tangent{min_x + span * x1 - mid_x, y1 - y0};
        const float length = std::sqrt(tangent.x * tangent.x + tangent.y * tangent.y);
        tangent = length > 0.00001f ? engine::Vector2{tangent.x / length, tangent.y / length} : engine::Vector2{};
        const float angle = std::acos(std::clamp(tangent.x, -1.0f, 1.0f)) * RAD_TO_DEG;
        // The arc cosine gives 0 to 180 without a sign, so the direction comes from tangent.y: a
        // 30 degree fall becomes 330, and a level stretch 360, which is no turn.
        const float rotation = tangent.y > 0.0f ? angle : 360.0f - angle;
        for (int k = 0; k < 4; ++k) {
            // The character turns about the middle of its baseline, so the rotation comes before
            // the lift and the move back.
            const engine::Vector3 local = v[k] - pivot;
            v[k] = RotateZ(local, rotation) + engine::Vector3{0.0f, y0, 0.0f} + pivot;
        }
    }
    text->UpdateVertexData();
}

// --- WarpTextUpdate ---

WarpTextUpdate::WarpTextUpdate()
    : WarpTextBase(engine::AnimationCurve::FromPoints({{0.0f, 0.0f}, {0.25f, 2.0f}, {0.5f, 0.0f}, {0.75f, 2.0f},
                                                       {1.0f, 0.0f}}),
                   false) {}

void WarpTextUpdate::OnEnable() {
    // A zero here makes any other CurveScale count as changed at the next Update.
    old_CurveScale = 0.0f;
    PrepareCurve();
    if (engine::RichText* text = Label()) {
        text->SetHavePropertiesChanged(true);
    }
    old_curve = VertexCurve;
}

void WarpTextUpdate::Update() {
    engine::RichText* text = Label();
    if (text == nullptr) {
        return;
    }
    if (text->HavePropertiesChanged() || SettingsChanged()) {
        Bend();
    }
}

// --- WarpTextUpdate2 ---

WarpTextUpdate2::WarpTextUpdate2()
    : WarpTextBase(engine::AnimationCurve::FromPoints({{0.0f, 1.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}}), true) {}

void WarpTextUpdate2::OnEnable() {
    PrepareCurve();
    if (engine::RichText* text = Label()) {
        text->SetHavePropertiesChanged(true);
    }
    old_curve = VertexCurve;
}

void WarpTextUpdate2::LateUpdate() {
    engine::RichText* text = Label();
    if (text == nullptr) {
        return;
    }
    bool bend = forceUpdate || text->HavePropertiesChanged();
    // The text is compared as well as the flag, so a new string leads to a bend by itself.
    if (text->Text() != m_was_text_value) {
        m_was_text_value = text->Text();
        bend = true;
    }
    if (bend || SettingsChanged()) {
        Bend();
    }
}

void WarpTextUpdate2::OnValidate() {
    // Bends without waiting for LateUpdate or testing for a change.
    if (Label() != nullptr) {
        Bend();
    }
}

// --- TextColorEvalute ---

void TextColorEvalute::Awake() {
    // A target set beforehand wins over the text on the same object.
    if (!m_target) {
        m_target = GetComponent<engine::RichText>();
    }
}

void TextColorEvalute::Update() {
    Colour(GetEngine().Time().time);
}

void TextColorEvalute::Colour(double time) {
    engine::RichText* text = m_target.Get();
    if (text == nullptr) {
        return;
    }
    text->ForceMeshUpdate();
    engine::TextMeshInfo& mesh = text->MutableTextInfo();
    const float t = static_cast<float>(time) * TimeMultiplier;
    static constexpr float LEAN[4] = {0.0f, 0.15f, 0.1f, 0.0f};
    for (const engine::TextCharacterInfo& character : mesh.characters) {
        const auto i = static_cast<size_t>(character.vertex_index);
        if (i + 3 >= mesh.colors.size() || i + 3 >= mesh.vertices.size()) {
            continue;
        }
        for (size_t k = 0; k < 4; ++k) {
            // The phase grows with time and with x, so the gradient travels along the text; LEAN
            // shifts it per corner, which slants the colour bands.
            const float phase = t + mesh.vertices[i + k].x * _evalute + LEAN[k];
            // Wraps the phase into 0 to 1, for negative values too: t 1.2, x -30, _evalute 0.05
            // and a lean of 0.15 give -0.15, which becomes 0.85.
            mesh.colors[i + k] = m_gradient.Evaluate(std::clamp(phase - std::floor(phase), 0.0f, 1.0f));
        }
    }
    text->UpdateVertexData();
}

} // namespace ui
