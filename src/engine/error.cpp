/*
 * Turns an error into text; a detail never shows, so an error holding only one yields an empty
 * string.
 */
#include "engine/error.h"

namespace engine {

std::string Error::ToString() const {
    if (m_kind.empty()) {
        return m_message;
    }
    if (m_message.empty()) {
        return m_kind;
    }
    std::string text = m_kind;
    text += ": ";
    text += m_message;
    return text;
}

} // namespace engine
