#pragma once

#include "foundation/game_hooks.h"
#include "foundation/number_format.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace foundation_test {

// Starts each test with empty hooks and the invariant culture and puts back what was there before.
class FormattingTest : public ::testing::Test {
protected:
    FormattingTest() : m_saved_hooks(foundation::Hooks()), m_saved_culture(foundation::NumberFormat::CurrentCulture()) {
        foundation::Hooks() = {};
        foundation::NumberFormat::SetCurrentCulture(foundation::NumberCulture::Invariant());
    }
    ~FormattingTest() override {
        foundation::Hooks() = m_saved_hooks;
        foundation::NumberFormat::SetCurrentCulture(m_saved_culture);
    }

    // A localiser that shows which key was asked for with which parameters: "d[3]", or the bare key.
    static void UseFakeLocalizer() {
        foundation::Hooks().localize = [](std::string_view key, const std::vector<std::string>& parameters) {
            std::string text(key);
            if (!parameters.empty()) {
                text += "[";
                for (std::size_t i = 0; i < parameters.size(); ++i) {
                    text += (i > 0 ? "," : "") + parameters[i];
                }
                text += "]";
            }
            return text;
        };
    }

    // Decimal comma and point-grouped thousands.
    static foundation::NumberCulture CommaCulture() {
        foundation::NumberCulture culture;
        culture.decimal_separator = ",";
        culture.group_separator = ".";
        return culture;
    }

private:
    foundation::GameHooks m_saved_hooks;
    foundation::NumberCulture m_saved_culture;
};

} // namespace foundation_test
