#pragma once

#include "engine/component.h"

namespace battle {

// The draw order of everything under an object: its sorting layer and its order within the layer.
class SortingGroup : public engine::Component {
public:
    int SortingLayerId() const { return m_sorting_layer_id; }
    void SetSortingLayerId(int id) { m_sorting_layer_id = id; }
    int SortingOrder() const { return m_sorting_order; }
    void SetSortingOrder(int order) { m_sorting_order = order; }

private:
    int m_sorting_layer_id = 0;
    int m_sorting_order = 0;
};

} // namespace battle
