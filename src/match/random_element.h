#pragma once

#include "match/random_weight.h"

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace match {

// One choice of a RandomAlgorithm with its draw statistics.
template <class T> class RandomElement {
public:
    using BaseChanceGetter = std::function<float(const T&)>;

    // The getter is shared by every element of one algorithm.
    RandomElement(T element, std::shared_ptr<const BaseChanceGetter> base_chance_getter)
        : m_element(std::move(element)), m_base_chance_getter(std::move(base_chance_getter)) {}

    const T& Element() const { return m_element; }

    // Read through the getter every time, so a chance follows the live game state (upgrades, artifacts) without
    // rebuilding the algorithm. Only ratios between base chances matter.
    float BaseChance() const { return (*m_base_chance_getter)(m_element); }

    // The weight of the last draw, normalised over the elements; 0 before the first draw.
    float Probability() const { return m_probability; }

    // A value that is not a finite number is logged and stored all the same: the next corrected draw floors it.
    void SetProbability(float value) {
        if (!std::isfinite(value)) {
            ReportNonFiniteChance(value);
        }
        m_probability = value;
    }

    int Drops() const { return m_drops; }
    // Every draw counts for every element, so all elements of one algorithm hold the number of draws so far.
    int TotalDrops() const { return m_total_drops; }
    // The length of the current run of draws in which the deviation kept its sign.
    int Attempts() const { return m_attempts; }

    // Observed share minus target share at the last corrected draw.
    float Deviation() const { return m_deviation; }
    void SetDeviation(float deviation) { m_deviation = deviation; }

    float RealProbability() const {
        return m_total_drops == 0 ? 0.0f : static_cast<float>(m_drops) / static_cast<float>(m_total_drops);
    }

    void DoAttempt(bool dropped) {
        ++m_total_drops;
        if (dropped) {
            ++m_drops;
        }
        ++m_attempts;
    }

    void ResetAttempts() { m_attempts = 1; }

private:
    T m_element;
    std::shared_ptr<const BaseChanceGetter> m_base_chance_getter;
    float m_probability = 0.0f;
    int m_drops = 0;
    int m_total_drops = 0;
    int m_attempts = 0;
    float m_deviation = 0.0f;
};

} // namespace match
