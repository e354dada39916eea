#pragma once

#include <cstdint>

namespace engine {

// Wall-clock fields of one instant in one zone.
struct LocalTime {
    int year = 1970;
    int month = 1; // 1-12
    int day = 1;   // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int day_of_week = 4; // 0 = Sunday; 1970-01-01 was a Thursday
    int utc_offset_seconds = 0;

    bool operator==(const LocalTime&) const = default;
};

struct CivilDate {
    int64_t year = 1970;
    int month = 1;
    int day = 1;

    bool operator==(const CivilDate&) const = default;
};

// Proleptic Gregorian calendar <-> days since 1970-01-01, valid far beyond any date the game meets.
int64_t DaysFromCivil(int64_t year, int month, int day);
CivilDate CivilFromDays(int64_t days);
// 0 = Sunday.
int DayOfWeekFromDays(int64_t days);
// The fields of utc_ms shifted by a fixed offset; works before 1970 too.
LocalTime LocalTimeFromUtc(int64_t utc_ms, int utc_offset_seconds);
// Milliseconds since the epoch of a UTC date and time.
int64_t UtcMsFromCivil(int64_t year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                       int millisecond = 0);

// Where the game reads the time. Code takes a Clock& so tests can hand it a ManualClock.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since 1970-01-01T00:00:00Z.
    virtual int64_t UtcNowMs() const = 0;
    virtual LocalTime Local(int64_t utc_ms) const = 0;
    LocalTime LocalNow() const { return Local(UtcNowMs()); }
};

// The machine's real time; local fields from the machine's time zone.
class SystemClock : public Clock {
public:
    int64_t UtcNowMs() const override;
    LocalTime Local(int64_t utc_ms) const override;
};

// Time that moves only when told to, in a zone with a fixed offset, independent of the machine's zone.
class ManualClock : public Clock {
public:
    explicit ManualClock(int64_t utc_ms = 0, int utc_offset_seconds = 0)
        : m_utc_ms(utc_ms), m_utc_offset_seconds(utc_offset_seconds) {}

    int64_t UtcNowMs() const override { return m_utc_ms; }
    LocalTime Local(int64_t utc_ms) const override { return LocalTimeFromUtc(utc_ms, m_utc_offset_seconds); }

    void SetUtcMs(int64_t utc_ms) { m_utc_ms = utc_ms; }
    void AdvanceMs(int64_t delta_ms) { m_utc_ms += delta_ms; }
    void SetUtcOffsetSeconds(int utc_offset_seconds) { m_utc_offset_seconds = utc_offset_seconds; }
    int UtcOffsetSeconds() const { return m_utc_offset_seconds; }

private:
    int64_t m_utc_ms;
    int m_utc_offset_seconds;
};

} // namespace engine
