#pragma once

#include <functional>
#include <map>
#include <string>

namespace static_data {

// A language's texts by key; found by any string form of the key.
using TextTable = std::map<std::string, std::string, std::less<>>;

} // namespace static_data
