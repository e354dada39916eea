/*
 * Pins the arithmetic, name lookup and error behaviour of formulas given as text, with values
 * passed in by name on each call.
 */
#include "engine/formula.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::EvaluateFormula;

TEST(FormulaTest, EvaluatesOverNamedValuesAndAddedFunctions) {
    struct Case {
        std::string expression;
        double expected;
    };
    // Division is not integer division: 7/2 is 3.5, so floor gives 3 and ceil 4. Halves round away
    // from zero, 2.5 to 3 and -2.5 to -3.
    const std::vector<Case> cases = {
        {"n*10+tier", 32.0},   {"floor(7/2)", 3.0},   {"ceil(7/2)", 4.0},     {"round(2.5)", 3.0},
        {"round(-2.5)", -3.0}, {"trunc(-2.7)", -2.0}, {"pow(2, 10)", 1024.0}, {"7 % 3", 1.0},
        {"log(exp(2))", 2.0},  {"n_tier*2", 0.0},     {"max(n, tier)", 3.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_DOUBLE_EQ(EvaluateFormula(c.expression, {{"n", 3.0}, {"tier", 2.0}, {"n_tier", 0.0}}), c.expected);
    }
}

TEST(FormulaTest, DivisionByZeroGivesInfinityOrNaNWithoutThrowing) {
    EXPECT_TRUE(std::isinf(EvaluateFormula("1/n", {{"n", 0.0}})));
    EXPECT_TRUE(std::isnan(EvaluateFormula("n/n", {{"n", 0.0}})));
}

TEST(FormulaTest, UnknownNamesGoToTheResolverOrCountAsZero) {
    std::vector<std::string> asked;
    const double value = EvaluateFormula("gps_gold + item__scroll * 2 + n", {{"n", 1.0}}, [&](const std::string& name) {
        asked.push_back(name);
        return name == "gps_gold" ? 10.0 : 3.0;
    });
    // 10 + 3 * 2 + 1 = 17. The resolver is asked for just the two names missing from the map; n
    // never reaches it.
    EXPECT_DOUBLE_EQ(value, 17.0);
    EXPECT_EQ(asked, (std::vector<std::string>{"gps_gold", "item__scroll"}));
    EXPECT_DOUBLE_EQ(EvaluateFormula("missing + 4", {}), 4.0);
}

TEST(FormulaTest, CachedExpressionTakesNewValuesOnEveryCall) {
    EXPECT_DOUBLE_EQ(EvaluateFormula("n*n", {{"n", 2.0}}), 4.0);
    // Same text, new value: a cached result would give 4 again instead of 25.
    EXPECT_DOUBLE_EQ(EvaluateFormula("n*n", {{"n", 5.0}}), 25.0);
    EXPECT_EQ(engine::FormulaNames("n*n + tier"), (std::vector<std::string>{"n", "tier"}));
}

TEST(FormulaTest, SyntaxErrorsAndJuxtapositionThrowFormulaError) {
    EXPECT_THROW(EvaluateFormula("2n", {{"n", 1.0}}), engine::FormulaError);
    // Unknown names count as zero, so this throws for the missing operator, not for the missing
    // values.
    EXPECT_THROW(EvaluateFormula("n tier", {}), engine::FormulaError);
    EXPECT_THROW(EvaluateFormula("(1+", {}), engine::FormulaError);
    EXPECT_THROW(EvaluateFormula("nofun(1)", {}), engine::FormulaError);
}

} // namespace
