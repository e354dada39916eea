#include "social/actions/social_actions.h"

namespace social {

std::string FBViralGraph::ToString() const {
    return "id=" + std::to_string(Id) + "; action=" + Action + "; obj=" + Obj + "; userMessage=" + Mess;
}

} // namespace social
