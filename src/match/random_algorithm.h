#pragma once

#include "core/settings.h"
#include "engine/random.h"
#include "match/random_element.h"
#include "match/random_weight.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace match {

// A weighted random choice that corrects itself by its own history. Each element's target share is its base
// chance over the sum of all base chances; after every draw the next weights are pushed against each element's
// deviation from its target (observed share minus target), more strongly the longer the deviation has kept its
// sign. Streaks of luck get shorter while the long-run shares stay at the targets.
//
// A draw (all float):
// - No draw yet: weight = base chance / total.
// - Otherwise: sigma = root mean square of the deviations, alpha = RandomAlpha * sigma; per element in list order
//   the run length (Attempts) restarts at 1 when the deviation's sign changed or either value is 0, and
//   weight = max(target * max(1 - alpha * deviation * RandomPowKoef ^ Attempts, 0.001), 0.001) (see
//   CorrectedWeight; the exponent is bounded so the power stays finite).
// - The weights are normalised, r is drawn uniformly in [0, 1] (both ends) and the first element whose running
//   sum of weights reaches r is chosen: list order breaks ties, and r equal to a running sum chooses that element.
//   When no running sum reaches r (rounding left the sum just below 1, or the weights are not numbers) the last
//   element is chosen. Every element counts the draw; only the chosen one counts a drop.
//
// The settings are read at every draw, the base chances at every use. Statistics are never saved or reset. Main
// thread only.
template <class T> class RandomAlgorithm {
public:
    using BaseChanceGetter = typename RandomElement<T>::BaseChanceGetter;
    // A uniform float in [0, 1], both ends included.
    using UniformSource = std::function<float()>;

    // Settings and random are borrowed and must outlive the algorithm.
    RandomAlgorithm(std::vector<T> elements, BaseChanceGetter base_chance_getter, const core::Settings& settings,
                    engine::Random& random)
        : RandomAlgorithm(std::move(elements), std::move(base_chance_getter), settings,
                          UniformSource([&random] { return random.Value(); })) {}

    RandomAlgorithm(std::vector<T> elements, BaseChanceGetter base_chance_getter, const core::Settings& settings,
                    UniformSource source)
        : m_settings(settings), m_source(std::move(source)) {
        auto getter = std::make_shared<const BaseChanceGetter>(std::move(base_chance_getter));
        m_elements.reserve(elements.size());
        for (auto& element : elements) {
            m_elements.emplace_back(std::move(element), getter);
        }
    }

    // One draw. An empty list has nothing to choose: that is logged and a value-initialised T returned (so T must
    // be default-constructible).
    T GetRandom() {
        if (m_elements.empty()) {
            ReportNoElements();
            return T{};
        }
        float total = 0.0f;
        std::int64_t draws = 0;
        for (const auto& element : m_elements) {
            total += element.BaseChance();
            draws += element.TotalDrops();
        }
        if (draws < 1) {
            for (auto& element : m_elements) {
                element.SetProbability(element.BaseChance() / total);
            }
        } else {
            SetCorrectedWeights(total);
        }
        Normalise();
        const std::size_t chosen = Choose(m_source());
        for (std::size_t i = 0; i < m_elements.size(); ++i) {
            m_elements[i].DoAttempt(i == chosen);
        }
        return m_elements[chosen].Element();
    }

    // The last draw's weight of the first element equal to the argument, 0 when none is.
    float GetCurChance(const T& element) const {
        for (const auto& candidate : m_elements) {
            if (candidate.Element() == element) {
                return candidate.Probability();
            }
        }
        return 0.0f;
    }

    const std::vector<RandomElement<T>>& Elements() const { return m_elements; }

private:
    void SetCorrectedWeights(float total) {
        float squares = 0.0f;
        for (const auto& element : m_elements) {
            const float deviation = element.RealProbability() - element.BaseChance() / total;
            squares += deviation * deviation;
        }
        const float sigma = std::sqrt(squares / static_cast<float>(m_elements.size()));
        const float alpha = m_settings.RandomAlpha * sigma;
        const float pow_koef = m_settings.RandomPowKoef;
        for (auto& element : m_elements) {
            const float target = element.BaseChance() / total;
            const float deviation = element.RealProbability() - target;
            if (deviation * element.Deviation() <= 0.0f) {
                element.ResetAttempts();
            }
            element.SetDeviation(deviation);
            element.SetProbability(CorrectedWeight(target, deviation, alpha, pow_koef, element.Attempts()));
        }
    }

    void Normalise() {
        float sum = 0.0f;
        for (const auto& element : m_elements) {
            sum += element.Probability();
        }
        for (auto& element : m_elements) {
            element.SetProbability(element.Probability() / sum);
        }
    }

    std::size_t Choose(float r) const {
        float running = 0.0f;
        for (std::size_t i = 0; i < m_elements.size(); ++i) {
            running += m_elements[i].Probability();
            if (r <= running) {
                return i;
            }
        }
        return m_elements.size() - 1;
    }

    const core::Settings& m_settings;
    UniformSource m_source;
    std::vector<RandomElement<T>> m_elements;
};

} // namespace match
