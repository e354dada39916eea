#pragma once

#include <string>

namespace network {

// An answer type that takes the raw body text instead of JSON and parses it itself (in OnParsed).
class INotJsonResponse {
public:
    virtual ~INotJsonResponse() = default;
    virtual void SetResponseText(std::string text) = 0;
    virtual const std::string& ResponseText() const = 0;
};

} // namespace network
