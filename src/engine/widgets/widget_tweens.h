#pragma once

#include "engine/math_types.h"
#include "engine/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class SpriteRenderer;

// Colour and alpha tweens of the display stand-ins. The target (for KillByTarget) is the component;
// a tween that outlives its component writes nothing.
Tweener<float> DoFade(Graphic& graphic, float end_alpha, float duration);
Tweener<Color> DoColor(Graphic& graphic, Color end, float duration);
Tweener<float> DoFade(CanvasGroup& group, float end_alpha, float duration);
Tweener<float> DoFade(SpriteRenderer& renderer, float end_alpha, float duration);
Tweener<Color> DoColor(SpriteRenderer& renderer, Color end, float duration);
Tweener<float> DoFillAmount(Image& image, float end, float duration);
// The anchored position (whole, or one axis) and the size delta of a UI box.
Tweener<Vector2> DoAnchorPos(RectTransform& rect, Vector2 end, float duration);
Tweener<float> DoAnchorPosX(RectTransform& rect, float end, float duration);
Tweener<float> DoAnchorPosY(RectTransform& rect, float end, float duration);
Tweener<Vector2> DoSizeDelta(RectTransform& rect, Vector2 end, float duration);

} // namespace engine
