#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine::sdk {

// The store's answer codes of an in-app review request.
enum class ReviewErrorCode {
    NoError = 0,
    PlayStoreNotFound = 1,
    ErrorRequestingFlow = 2,
    ErrorLaunchingFlow = 3,
};

const char* ReviewErrorCodeName(ReviewErrorCode code);

// What the store hands back for one rating dialog; used once.
struct ReviewInfo {
    std::string token;
};

// One review session of the store: ask for the review information, then launch the rating dialog with it. Whether
// the store really shows the dialog is its own decision. Callbacks arrive on the main thread.
class IReviewManager {
public:
    virtual ~IReviewManager() = default;
    // The information, or none with an error code.
    virtual void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, ReviewErrorCode)> done) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> done) = 0;
};

// The store's in-app review service: makes a review session.
class IInAppReview {
public:
    virtual ~IInAppReview() = default;
    virtual std::unique_ptr<IReviewManager> CreateReviewManager() = 0;
};

} // namespace engine::sdk
