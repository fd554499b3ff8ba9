/*
 * Translates submission states to words and back through one shared table.
 */
#include "server/Submission.h"

#include <array>

namespace {

// Indexed by the enum's value, so the order must follow SubmissionState: verified is 2.
constexpr std::array<const char*, 5> kStateNames = {"queued", "verifying", "verified", "departed",
                                                    "refused"};

} // namespace

const char* stateName(SubmissionState state) {
    return kStateNames[static_cast<int>(state)];
}

std::optional<SubmissionState> stateFromName(const std::string& name) {
    for (std::size_t i = 0; i < kStateNames.size(); ++i) {
        if (name == kStateNames[i]) return static_cast<SubmissionState>(i);
    }
    return std::nullopt;
}
