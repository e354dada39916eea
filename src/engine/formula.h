#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A formula text that does not compile (syntax error, unknown function).
class FormulaError : public std::runtime_error {
public:
    explicit FormulaError(const std::string& message) : std::runtime_error(message) {}
};

// Values of names that are not among the given variables; called once per such name and evaluation.
using FormulaResolver = std::function<double(const std::string& name)>;

// Evaluates an arithmetic expression over named values in double precision. Names written side by side are not
// multiplied ("2n" is an error). Besides the usual operators and functions (sin, sqrt, abs, min, max, log = natural
// logarithm, log10, ...) it knows floor, ceil, round (halves away from zero), trunc, pow(x, y) and the remainder
// operator % (fmod). Division by zero follows IEEE rules: 1/0 is inf and 0/0 is NaN, without an exception; the
// caller decides what such results mean. A name found neither in `variables` nor answered by `resolve_unknown`
// counts as 0. Compiled expressions are cached by their text (main thread only). Throws FormulaError.
double EvaluateFormula(const std::string& expression, const std::map<std::string, double, std::less<>>& variables,
                       const FormulaResolver& resolve_unknown = {});

// The names the expression uses, in order of first appearance. Throws FormulaError.
std::vector<std::string> FormulaNames(const std::string& expression);

// Drops every compiled expression (for tests and reloads).
void ClearFormulaCache();

} // namespace engine
