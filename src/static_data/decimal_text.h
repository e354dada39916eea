#pragma once

#include <string>

namespace static_data {

// A float as the texts show it by default: the shortest form that reads back the same ("5", "1.5", "0.25").
std::string DecimalText(float value);

} // namespace static_data
