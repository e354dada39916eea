/*
 * Turns an error type into its name, which the query manager puts into log lines.
 */
#include "network/query_error_type.h"

namespace network {

std::string QueryErrorTypeName(QueryErrorType type) {
    switch (type) {
    case QueryErrorType::Network:
        return "Network";
    case QueryErrorType::Server:
        return "Server";
    case QueryErrorType::Version:
        return "Version";
    case QueryErrorType::GameLogic:
        return "GameLogic";
    case QueryErrorType::SecondCopy:
        return "SecondCopy";
    }
    // Reached only by a value that is no enumerator, such as a number cast to the type.
    return "Unknown";
}

} // namespace network
