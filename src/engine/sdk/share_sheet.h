#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

namespace engine::sdk {

// The phone's native share sheet: a subject, a text and an optional picture, and the sheet's result when it closes.
class IShareSheet {
public:
    enum class Result { Undetermined, Shared, NotShared };

    struct Request {
        std::string subject;
        std::string text;
        // Attached as a picture file of that name when given.
        std::shared_ptr<engine::Texture> picture;
        std::string picture_file_name;
    };

    virtual ~IShareSheet() = default;
    // Opens the sheet; on_closed runs once, on the main thread, when it closes.
    virtual void Open(Request request, std::function<void(Result)> on_closed) = 0;
};

// "Undetermined", "Shared", "NotShared".
inline const char* ShareResultName(IShareSheet::Result result) {
    switch (result) {
    case IShareSheet::Result::Shared: return "Shared";
    case IShareSheet::Result::NotShared: return "NotShared";
    case IShareSheet::Result::Undetermined: break;
    }
    return "Undetermined";
}

// The share sheet of the headless build and the tests: records each request and keeps the sheet open until Close.
class FakeShareSheet : public IShareSheet {
public:
    void Open(Request request, std::function<void(Result)> on_closed) override {
        m_requests.push_back(std::move(request));
        m_on_closed = std::move(on_closed);
    }
    // Closes the open sheet with the result; false when none is open.
    bool Close(Result result) {
        if (!m_on_closed) {
            return false;
        }
        std::function<void(Result)> on_closed = std::move(m_on_closed);
        m_on_closed = nullptr;
        on_closed(result);
        return true;
    }
    const std::vector<Request>& Requests() const { return m_requests; }

private:
    std::vector<Request> m_requests;
    std::function<void(Result)> m_on_closed;
};

} // namespace engine::sdk
