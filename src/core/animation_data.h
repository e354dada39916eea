#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace core {

// Names an animation, an animator state or an animator parameter of a piece of art. The hash is the
// engine animator's hash of the name, computed once, and it alone decides equality: owners keep their
// animations as static instances, and a controller recognises a repeated request for what it is
// playing by comparing them. A missing animation is std::nullopt; std::optional's comparisons give
// the null-safe rules (two missing values are equal, a missing one differs from any present one).
class AnimationData {
public:
    explicit AnimationData(std::string name);

    const std::string& Name() const { return m_name; }
    std::int32_t Hash() const { return m_hash; }

    bool operator==(const AnimationData& other) const { return m_hash == other.m_hash; }

private:
    std::string m_name;
    std::int32_t m_hash;
};

} // namespace core

template <> struct std::hash<core::AnimationData> {
    std::size_t operator()(const core::AnimationData& data) const noexcept {
        return std::hash<std::int32_t>{}(data.Hash());
    }
};
