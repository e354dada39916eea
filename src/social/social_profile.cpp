/*
 * Joins a profile's id, names, avatar and email for display.
 */
#include "social/social_profile.h"

namespace social {

std::string SocialProfile::ToString() const {
    return Uid + "; fn:" + FirstName + "; ln:" + LastName + "; avatar:" + Avatar + "; email:" + Email;
}

} // namespace social
