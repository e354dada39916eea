#pragma once

namespace network {

// How the request service treats one request when the connection fails.
struct OperationOptions {
    // A connection failure of any queued request with this flag shows the no-connection handling.
    bool NeedCheckInternet = false;
    // A failure may open an error window for it.
    bool NeedShowWindowError = false;
    // After the error window closes, the request is sent again (byte for byte).
    bool NeedSendRequestOnErrorClose = true;
};

} // namespace network
