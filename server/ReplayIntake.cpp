/*
 * Turns the header of an upload into the claim the server queues: the board it is for, whether it
 * stays off the boards, and the score and frames it says it reached.
 */
#include "server/ReplayIntake.h"

#include "game/replay/ReplayFile.h"

std::optional<ReplayClaim> readReplayClaim(std::span<const std::uint8_t> bytes,
                                           std::string& error) {
    // Comes before decoding, so an oversized upload costs no more than this comparison.
    if (bytes.size() > kMaxUploadBytes) {
        error = "larger than any replay";
        return std::nullopt;
    }
    const auto header = decodeReplayHeader(bytes, error);
    if (!header) return std::nullopt;
    // Played by the verifier only under the same rules; the content it checks itself.
    if (header->rulesVersion != kRulesVersion) {
        error = "made with rules " + std::to_string(header->rulesVersion) +
                ", this server plays rules " + std::to_string(kRulesVersion);
        return std::nullopt;
    }
    ReplayClaim claim;
    claim.board.scene = header->scene;
    claim.board.difficulty = header->difficulty;
    claim.board.skill = header->skill;
    // Left empty for an ordinary game, which keeps its board apart from the challenge's.
    if (header->challenge) claim.board.challengeSeed = header->challengeSeed;
    claim.offBoard = header->testKeys || header->takenOver || header->practice;
    claim.score = header->finalScore;
    claim.frames = header->frames;
    return claim;
}
