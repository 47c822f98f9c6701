#pragma once
#include "engine/services/ServiceTask.h"

namespace engine {

enum class ReviewErrorCode { NoError, ErrorUnknown, NetworkError, ServiceUnavailable, InvalidRequest, Canceled };
const char* ReviewErrorName(ReviewErrorCode code);

// The ticket a review request hands to the launch.
struct ReviewInfo {
  int ticket = 0;
};

struct ReviewRequestResult {
  ReviewErrorCode error = ReviewErrorCode::NoError;
  ReviewInfo info;
};

// The in-app review flow: request a ticket, then launch the card with it. Both tasks always
// complete; failures come as error codes. Whether the card was shown or rated is not reported.
class ReviewSdk {
 public:
  virtual ~ReviewSdk() = default;
  virtual ServiceTask<ReviewRequestResult> RequestReviewFlow() = 0;
  virtual ServiceTask<ReviewErrorCode> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

}  // namespace engine
