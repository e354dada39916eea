#include "engine/promise.h"

#include <cstdio>
#include <exception>
#include <string>

namespace engine {

namespace {

UnhandledRejectionHook& InstalledHook() {
    static UnhandledRejectionHook hook;
    return hook;
}

void WriteToStderr(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    std::fputc('\n', stderr);
}

} // namespace

UnhandledRejectionHook SetUnhandledRejectionHook(UnhandledRejectionHook hook) {
    return std::exchange(InstalledHook(), std::move(hook));
}

void ResetUnhandledRejectionHook() {
    InstalledHook() = nullptr;
}

namespace detail {

void ReportUnhandledRejection(const Error& error) noexcept {
    // Reached from destructors, so nothing may escape.
    try {
        // A copy, because the hook may replace itself while it runs.
        const UnhandledRejectionHook hook = InstalledHook();
        if (hook) {
            hook(error);
        } else {
            WriteToStderr("Unhandled promise rejection: " + error.ToString());
        }
    } catch (const std::exception& exception) {
        std::fputs("The unhandled-rejection hook threw: ", stderr);
        std::fputs(exception.what(), stderr);
        std::fputc('\n', stderr);
    } catch (...) {
        std::fputs("The unhandled-rejection hook threw an unknown exception\n", stderr);
    }
}

Error ErrorFromCurrentException() {
    try {
        throw;
    } catch (const std::exception& exception) {
        return Error("Exception", exception.what());
    } catch (...) {
        return Error("Exception", "an exception that is not a std::exception");
    }
}

} // namespace detail

} // namespace engine
