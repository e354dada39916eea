#pragma once

#include <memory>
#include <string>
#include <utility>

namespace engine {

// Extra data an error can carry (for example the answer of a failed server request).
// Subsystems derive from it; readers get it back with Error::Detail<T>().
class ErrorDetail {
public:
    virtual ~ErrorDetail() = default;
};

// The value a rejected promise carries. An empty kind means "rejected without an error".
class Error {
public:
    Error() = default;
    Error(std::string kind, std::string message, std::shared_ptr<const ErrorDetail> detail = nullptr)
        : m_kind(std::move(kind)), m_message(std::move(message)), m_detail(std::move(detail)) {}

    static Error None() { return Error(); }

    bool IsEmpty() const { return m_kind.empty() && m_message.empty() && !m_detail; }
    const std::string& Kind() const { return m_kind; }
    const std::string& Message() const { return m_message; }

    template <class T> const T* Detail() const { return dynamic_cast<const T*>(m_detail.get()); }
    const std::shared_ptr<const ErrorDetail>& DetailPtr() const { return m_detail; }

    // "Kind: message", or just one of them when the other is empty.
    std::string ToString() const;

private:
    std::string m_kind;
    std::string m_message;
    std::shared_ptr<const ErrorDetail> m_detail;
};

} // namespace engine
