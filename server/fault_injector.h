#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace server {

enum class FaultKind {
    DropConnection,  // the request is applied, then the connection closes before the answer is complete
    HoldAnswer,      // the request is applied, the answer waits until ReleaseHeld (past any client time-out)
    Status500,       // nothing applied; HTTP 500
    Status204,       // nothing applied; HTTP 204 without a body
    Redirect302,     // nothing applied; HTTP 302 to `text` (or the entry point itself)
    NonJsonBody,     // nothing applied; HTTP 200 with a body that is not JSON (`text`, or a default page)
    ErrorText,       // nothing applied; the protocol's error answer with `text`
    SequenceError,   // nothing applied; an error answer containing "Err seq"
    OtherSessionKey, // the request is applied; the answer names a session key other than the player's
    NewerVersion,    // the request is applied; the answer's "fv" is above any client version (or `text`)
};

struct Fault {
    FaultKind kind = FaultKind::ErrorText;
    // The action word ("info", "level_start"), the request file ("get_profile.php", "gamelog.php"), or empty
    // for the next request of any kind.
    std::string target;
    std::string text;
    // How many matching requests it hits.
    int times = 1;
};

// Faults that tests arm on the server. Thread-safe: faults are armed from the test's thread and taken from
// the server's handler threads.
class FaultInjector {
public:
    void Add(Fault fault);
    void Clear();
    // The first armed fault matching the request, used up by one; faults that change nothing before the
    // action runs when `before_applying`, the others otherwise.
    std::optional<Fault> Take(const std::string& file, const std::string& action, bool before_applying);

    // Blocks the calling handler thread until ReleaseHeld or Shutdown.
    void Hold();
    void ReleaseHeld();
    // True once `count` answers are held at the same time; false when `timeout` passes first.
    bool WaitForHeld(size_t count, std::chrono::milliseconds timeout);
    size_t HeldCount() const;
    // Releases every held answer for good; later holds return at once.
    void Shutdown();

    void SetRedirect(std::string entry_point);
    std::string Redirect() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Fault> m_faults;
    size_t m_held = 0;
    uint64_t m_release_generation = 0;
    bool m_shut_down = false;
    std::string m_redirect;
};

bool IsFaultBeforeApplying(FaultKind kind);

} // namespace server
