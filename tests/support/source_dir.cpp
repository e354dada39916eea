/*
 * Returns the path that BRANTHOLM_SOURCE_DIR expands to here.
 */
#include "source_dir.h"

namespace brantholm {

const char* SourceDir() {
    return BRANTHOLM_SOURCE_DIR;
}

} // namespace brantholm
