#pragma once

#include <functional>
#include <vector>

namespace engine {

// An engine load that finishes over frames: its progress climbs to 1 and IsDone turns true once.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return m_done; }
    float Progress() const { return m_progress; }
    // Runs at completion, or at once when already done.
    void OnCompleted(std::function<void()> callback);

protected:
    void SetProgress(float progress) { m_progress = progress; }
    void MarkDone();

private:
    bool m_done = false;
    float m_progress = 0.0f;
    std::vector<std::function<void()>> m_on_completed;
};

} // namespace engine
