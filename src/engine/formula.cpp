/*
 * Compiles each distinct formula text once with muParser and keeps the parser in a static map
 * keyed by the exact text. Evaluation looks up the compiled form, writes a value into the slot of
 * each name, then runs the bytecode, which reads those slots through pointers. Evaluating and
 * listing names share the same lookup, so whichever comes first compiles the text and reports a
 * bad one.
 */
#include "engine/formula.h"

#include <cmath>
#include <deque>
#include <memory>
#include <muParser.h>
#include <unordered_map>

namespace engine {

namespace {

// The std functions are overloaded; these wrappers give DefineFun and DefineOprt one exact
// signature to take.
double Floor(double v) {
    return std::floor(v);
}
double Ceil(double v) {
    return std::ceil(v);
}
double Round(double v) {
    return std::round(v);
}
double Trunc(double v) {
    return std::trunc(v);
}
double Pow(double a, double b) {
    return std::pow(a, b);
}
// The result takes the sign of the dividend: Mod(-7, 3) is -1.
double Mod(double a, double b) {
    return std::fmod(a, b);
}

// One compiled expression with storage for every name it uses; muparser keeps pointers into the storage.
struct Compiled {
    mu::Parser parser;
    // A deque, because push_back leaves earlier elements where they are; a growing vector would
    // break the pointers held by slots and the parser.
    std::deque<double> storage;
    std::vector<std::string> names;
    std::vector<double*> slots;
};

// Called when the parser meets a name it doesn't know yet, so "a + b * a" gives the names a, b.
// Names and slots must grow together, as they are matched by index.
double* CreateVariable(const mu::char_type* name, void* user_data) {
    auto* compiled = static_cast<Compiled*>(user_data);
    compiled->storage.push_back(0.0);
    compiled->names.emplace_back(name);
    compiled->slots.push_back(&compiled->storage.back());
    return &compiled->storage.back();
}

std::unique_ptr<Compiled> Compile(const std::string& expression) {
    auto compiled = std::make_unique<Compiled>();
    try {
        mu::Parser& parser = compiled->parser;
        parser.DefineFun("floor", Floor);
        parser.DefineFun("ceil", Ceil);
        parser.DefineFun("round", Round);
        parser.DefineFun("trunc", Trunc);
        parser.DefineFun("pow", Pow);
        parser.DefineOprt("%", Mod, mu::prMUL_DIV, mu::oaLEFT);
        parser.SetVarFactory(CreateVariable, compiled.get());
        parser.SetExpr(expression);
        // Compiles now, so syntax errors surface here and every name gets its slot.
        static_cast<void>(parser.GetUsedVar());
        // GetUsedVar leaves the parser in string mode; evaluating once switches it to its bytecode.
        static_cast<void>(parser.Eval());
    } catch (const mu::Parser::exception_type& e) {
        throw FormulaError("Bad formula '" + expression + "': " + e.GetMsg());
    }
    return compiled;
}

std::unordered_map<std::string, std::unique_ptr<Compiled>>& Cache() {
    static std::unordered_map<std::string, std::unique_ptr<Compiled>> cache;
    return cache;
}

Compiled& Get(const std::string& expression) {
    auto& cache = Cache();
    auto it = cache.find(expression);
    if (it == cache.end()) {
        // Compile runs before the insertion, so a text that throws leaves no entry behind.
        it = cache.emplace(expression, Compile(expression)).first;
    }
    return *it->second;
}

} // namespace

double EvaluateFormula(const std::string& expression, const std::map<std::string, double, std::less<>>& variables,
                       const FormulaResolver& resolve_unknown) {
    Compiled& compiled = Get(expression);
    // Every slot is rewritten on each call, so no value lingers from an earlier evaluation.
    for (std::size_t i = 0; i < compiled.names.size(); ++i) {
        const std::string& name = compiled.names[i];
        if (auto it = variables.find(name); it != variables.end()) {
            *compiled.slots[i] = it->second;
        } else {
            *compiled.slots[i] = resolve_unknown ? resolve_unknown(name) : 0.0;
        }
    }
    try {
        return compiled.parser.Eval();
    } catch (const mu::Parser::exception_type& e) {
        throw FormulaError("Bad formula '" + expression + "': " + e.GetMsg());
    }
}

std::vector<std::string> FormulaNames(const std::string& expression) {
    return Get(expression).names;
}

void ClearFormulaCache() {
    Cache().clear();
}

} // namespace engine
