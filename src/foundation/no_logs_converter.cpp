/*
 * Holds one process-wide flag, true at start, that NoLogsConverter::Write reads on each call.
 */
#include "foundation/no_logs_converter.h"

namespace foundation {

namespace {
bool g_use_for_convert = true;
} // namespace

bool NoLogsConverter::UseForConvert() {
    return g_use_for_convert;
}

void NoLogsConverter::SetUseForConvert(bool use) {
    g_use_for_convert = use;
}

} // namespace foundation
