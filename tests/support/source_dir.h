#pragma once

namespace brantholm {

// The checkout that tests and benchmarks read their data and fixtures from. Only the file behind this holds the path,
// so the compile commands of everything else are the same in any checkout and build caches carry over between them.
const char* SourceDir();

} // namespace brantholm
