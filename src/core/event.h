#pragma once

namespace core {

// Base of every record published on the event bus. Records are created by the publisher for one delivery; the
// bus keys listeners by a record's exact runtime type.
class Event {
public:
    Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;
    Event(Event&&) = default;
    Event& operator=(Event&&) = default;
    virtual ~Event() = default;
};

} // namespace core
