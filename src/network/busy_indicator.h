#pragma once

namespace network {

// The loader shown while a request blocks the screen.
class IBusyIndicator {
public:
    virtual ~IBusyIndicator() = default;
    virtual void Show() = 0;
    virtual void Hide(bool instantly) = 0;
};

} // namespace network
