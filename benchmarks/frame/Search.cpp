/*
 * Finds the frame with the most objects among the shipped levels by playing them without drawing.
 * busiestMoment walks the lists and hands each level to densestMoment, which runs it as a scene
 * and scans the per-frame object counts. Both keep a running best that only a strictly larger
 * count replaces, so ties go to the earlier frame or level.
 */
#include "benchmarks/frame/Search.h"

#include "benchmarks/frame/Runner.h"
#include "benchmarks/frame/Scenes.h"

namespace {

// Longer than any shipped level takes under the sweeping flight, which finishes some only
// after their last wave has long flown.
constexpr int kSearchFrames = 20000;

} // namespace

BusiestMoment densestMoment(const BenchFolder& folder, int scene, int difficulty, int level) {
    const Scene played = shippedLevelScene(folder, scene, difficulty, level);
    const RunResult result = runScene(played, folder, {Mode::simulation, kSearchFrames});
    BusiestMoment moment{scene, difficulty, level, 0, 0};
    for (std::size_t f = 0; f < result.frames.size(); ++f) {
        if (result.frames[f].objects > moment.objects) {
            moment.objects = result.frames[f].objects;
            // The results are indexed from 0 while a moment counts frames from 1, so index 0
            // becomes frame 1. Frame 0 is left only when no frame held an object.
            moment.frame = static_cast<int>(f) + 1;
        }
    }
    return moment;
}

BusiestMoment busiestMoment(const BenchFolder& folder, std::ostream& progress) {
    BusiestMoment best;
    for (int scene = 1; scene <= 2; ++scene) {
        for (int difficulty = 1; difficulty <= 3; ++difficulty) {
            for (int n = 1; n <= folder.shippedLevelCount(scene, difficulty); ++n) {
                const BusiestMoment moment = densestMoment(folder, scene, difficulty, n);
                progress << "scene " << scene << " difficulty " << difficulty << " level " << n
                         << ": densest " << moment.objects << " objects at frame " << moment.frame
                         << std::endl;
                if (moment.objects > best.objects) best = moment;
            }
        }
    }
    return best;
}

std::ostream& operator<<(std::ostream& out, const BusiestMoment& moment) {
    return out << "{" << moment.scene << ", " << moment.difficulty << ", " << moment.level << ", "
               << moment.frame << ", " << moment.objects << "}";
}
