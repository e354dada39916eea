/*
 * Supplies empty hooks, so a request overrides only those it needs.
 */
#include "network/base_request.h"

namespace network {

void BaseRequest::PrepareToSend(const IRequestContext&) {}

void BaseRequest::SetAsMulti() {}

void BaseRequest::Fill(const IRequestContext&) {}

} // namespace network
