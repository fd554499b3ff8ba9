// The WebAssembly checker draws no timelines: their pictures need cairo, which the browser
// build has not.
#include "tools/replay/Timeline.h"

bool drawTimeline(const ReplayStory&, const std::string&, const std::string&, std::string& error) {
    error = "this build draws no timelines (it was built without cairo)";
    return false;
}
