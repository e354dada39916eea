#pragma once

#include <string>

namespace network {

// Why a request failed; chooses the error window's text.
enum class QueryErrorType { Network = 0, Server = 1, Version = 2, GameLogic = 3, SecondCopy = 4 };

// The enumerator's name, e.g. "GameLogic".
std::string QueryErrorTypeName(QueryErrorType type);

} // namespace network
