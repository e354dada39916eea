#pragma once

#include <string>

namespace social {

// One person of the social network: the result of profile and friend queries.
struct SocialProfile {
    std::string Uid;
    std::string FirstName;
    std::string LastName;
    std::string Avatar;
    std::string Email;
    // The network's payment currency; the bank's price label reads it.
    std::string Currency = "USD";

    std::string ToString() const;
};

} // namespace social
