#include "battle/playfield_layout.h"

namespace battle {

namespace {

// `sign` -1 for the lower half, +1 for the upper one; rows move away from the field's middle line. The loop keeps
// well off the middle, so that no attack from one side's cells reaches the other side's path and no area around a
// monster of one path takes in the other path.
PlayfieldLayout::Side MakeSide(float sign) {
    constexpr float CELL_SPACING = 2.0f;
    constexpr float FRONT_ROW = 4.4f;
    constexpr float ROW_SPACING = 0.8f;
    constexpr float PATH_INNER = 3.0f;
    constexpr float PATH_OUTER = 7.4f;
    constexpr float PATH_HALF_WIDTH = 5.2f;
    PlayfieldLayout::Side side;
    for (int row = 0; row < PlayfieldLayout::ROWS; ++row) {
        for (int column = 0; column < PlayfieldLayout::CELLS_PER_ROW; ++column) {
            const float x = (static_cast<float>(column) - 2.0f) * CELL_SPACING;
            const float y = sign * (FRONT_ROW + static_cast<float>(row) * ROW_SPACING);
            side.cells.push_back({row * PlayfieldLayout::CELLS_PER_ROW + column + 1, engine::Vector3(x, y, 0.0f)});
        }
    }
    side.path = {
        engine::Vector3(-PATH_HALF_WIDTH, sign * PATH_INNER, 0.0f),
        engine::Vector3(PATH_HALF_WIDTH, sign * PATH_INNER, 0.0f),
        engine::Vector3(PATH_HALF_WIDTH, sign * PATH_OUTER, 0.0f),
        engine::Vector3(-PATH_HALF_WIDTH, sign * PATH_OUTER, 0.0f),
        engine::Vector3(-PATH_HALF_WIDTH, sign * PATH_INNER, 0.0f),
    };
    return side;
}

} // namespace

PlayfieldLayout PlayfieldLayout::Default() {
    PlayfieldLayout layout;
    layout.player = MakeSide(-1.0f);
    layout.partner = MakeSide(1.0f);
    return layout;
}

} // namespace battle
