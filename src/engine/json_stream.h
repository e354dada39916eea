#pragma once

#include "engine/json.h"

#include <cstddef>
#include <functional>
#include <string_view>

namespace engine::json {

// Streams the members of a top-level object in file order, building one member value at a time: design tables
// have thousands of members, and building them into one ordered object costs time quadratic in their number.
// Duplicate keys are all passed on. Throws JsonError with the byte position on malformed text, nesting deeper
// than MAX_DEPTH, or when the top level is not an object; an exception thrown by `fn` stops the walk and passes through unchanged.
// A leading UTF-8 BOM is skipped.
void ForEachMember(std::string_view text, const std::function<void(std::string_view key, Json&& value)>& fn);

// The same for the elements of a top-level array.
void ForEachElement(std::string_view text, const std::function<void(std::size_t index, Json&& value)>& fn);

// Streams the members of the object that is the value of the top-level member `member` (the first such member that
// holds an object), for a file whose one big object sits under a key. False when there is none: the top level is no
// object, or no member of that name holds one. The rest of the file is read and dropped; malformed text and nesting
// deeper than MAX_DEPTH throw as above.
bool ForEachMemberOf(std::string_view text, std::string_view member,
                     const std::function<void(std::string_view key, Json&& value)>& fn);

} // namespace engine::json
