#pragma once

#include "engine/math_types.h"

#include <string>
#include <vector>

namespace engine {

class Camera;
class RichText;

// A <link="id">...</link> (or <link=id>) span of a rich text, as code points of its shown text: [first, last).
struct TextLink {
    std::string id;
    int first = 0;
    int last = 0;
};

// The links of a rich text in their order; one left open runs to the end. Tags inside <noparse> are text.
std::vector<TextLink> FindTextLinks(const std::string& text);

// The index (in FindTextLinks of its text) of the link whose characters hold the screen point, seen through the
// camera (null: screen space); -1 when none does. Brings the text's mesh up to date first.
int FindIntersectingLink(RichText& text, Vector2 screen, const Camera* camera);

} // namespace engine
