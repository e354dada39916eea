#pragma once

#include "engine/promise.h"
#include "network/base_response.h"
#include "network/operation.h"
#include "network/operation_options.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace network {

// One queued request, built once: a re-send after the error window sends exactly these bytes again.
struct RequestBundle {
    int Attempt = 0;
    OperationOptions Options;
    std::string Uri;
    std::string Signature;
    std::string JsonRequestString;
    // The action word; empty for requests that are not game actions.
    std::string Action;
    // The operation's text for the log lines, taken on first use (it no longer changes once the request is numbered).
    std::string Text;

    // The "rnd" value of the query string, unescaped.
    std::string GetRnd() const;

    std::shared_ptr<IOperation> Operation;
    // The caller's promise.
    engine::Promise<std::shared_ptr<const BaseResponse>> Result;
    std::size_t MaxResponseBytes = IOperation::DEFAULT_MAX_RESPONSE_BYTES;
    // 0 for requests that are not numbered.
    uint32_t SequenceNumber = 0;
    // The request service's reset count when the request was built.
    uint64_t Epoch = 0;
    bool HoldsLock = false;
    bool ShowsLoader = false;
    bool Settled = false;
};

} // namespace network
