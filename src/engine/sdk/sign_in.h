#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine::sdk {

// How a sign-in task ended.
enum class SignInTaskStatus { RanToCompletion, Canceled, Faulted };

const char* SignInTaskStatusName(SignInTaskStatus status);

// The Google account of a finished sign-in.
struct GoogleUser {
    std::string user_id;
    std::string display_name;
    std::string image_url;
    std::string id_token;
};

// A failed sign-in: the SDK's status code name and the message of its first inner error (none when the failure came
// without one; then text is the failure's own text).
struct SignInError {
    std::string status_code;
    std::optional<std::string> inner_message;
    std::string text;
};

struct GoogleSignInResult {
    SignInTaskStatus status = SignInTaskStatus::Canceled;
    std::optional<GoogleUser> user;
    std::optional<SignInError> error;
};

// The Google sign-in SDK: configured once per process, then signs in on its default instance. Callbacks may come from
// another thread.
class IGoogleSignIn {
public:
    virtual ~IGoogleSignIn() = default;
    virtual bool IsConfigured() const = 0;
    virtual void Configure(const std::string& web_client_id, bool request_id_token) = 0;
    virtual void SignIn(std::function<void(GoogleSignInResult)> done) = 0;
    virtual void SignOut() = 0;
};

// The user record of an Apple sign-in.
struct AppleUser {
    std::string user_id;
    std::string email;
    std::string display_name;
    std::string identity_token;
};

// The Apple sign-in SDK: the log-in ends with an error text (empty on success) and the user record.
class IAppleSignIn {
public:
    virtual ~IAppleSignIn() = default;
    virtual void Login(std::function<void(const std::string& error, const AppleUser& user)> done) = 0;
};

} // namespace engine::sdk
