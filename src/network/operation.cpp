/*
 * Supplies the shared operation basics: a printable name and the option flags.
 */
#include "network/operation.h"

namespace network {

std::string IOperation::ToString() const {
    return std::string("[") + ClassName() + "]";
}

const OperationOptions& IOperation::Options() const {
    // Later changes to the virtual answers go unseen once cached.
    if (!m_options) {
        m_options = OperationOptions{NeedCheckInternet(), NeedShowWindowError(), NeedSendRequestOnErrorClose()};
    }
    return *m_options;
}

} // namespace network
