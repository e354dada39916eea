#pragma once

#include "engine/math_types.h"

#include <cstdint>
#include <vector>

namespace battle {

// The arrangement of the field, in the playfield's own coordinates (the design field is 11 by 15 units): each
// side's cells, numbered 1 to 15 row by row in three rows of five (1-5 the front row, nearest the path), and each
// side's looped monster path. The player's side is the lower half, the partner's the upper half.
struct PlayfieldLayout {
    static constexpr int CELLS_PER_ROW = 5;
    static constexpr int ROWS = 3;
    static constexpr int CELLS_PER_SIDE = CELLS_PER_ROW * ROWS;

    struct Cell {
        std::int32_t id = 0;
        engine::Vector3 position;
    };
    struct Side {
        std::vector<Cell> cells;
        // The corners of the loop; the last repeats the first, as monsters jump from the end back to the start.
        std::vector<engine::Vector3> path;
    };

    Side player;
    Side partner;

    static PlayfieldLayout Default();
};

} // namespace battle
