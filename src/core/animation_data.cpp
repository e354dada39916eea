/*
 * Pairs a name with its animator hash at construction.
 */
#include "core/animation_data.h"

#include "engine/widgets/animator.h"

#include <utility>

namespace core {

// The hash is taken from m_name because the parameter has been moved from; m_name is declared
// before m_hash and so is initialised first.
AnimationData::AnimationData(std::string name)
    : m_name(std::move(name)), m_hash(engine::Animator::StringToHash(m_name)) {}

} // namespace core
