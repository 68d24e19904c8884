/*
 * Offers the shelf's readable replays as menu rows and turns a chosen row into a pending file
 * request plus a quit of the menu's world.
 */
#include "app/ShelfLibrary.h"

#include "app/GameVersion.h"
#include "platform/engine/World.h"

#include <spdlog/spdlog.h>

namespace holdout {

std::vector<ReplayLibrary::Entry> ShelfLibrary::List() {
    std::vector<Entry> out;
    listed_.clear();
    for (const auto& e : shelf_.List(kGameVersion)) {
        if (!e.replay) {
            spdlog::warn("replay {} not listed: {}", e.file.filename().string(), e.error);
            continue;
        }
        const Replay& r = *e.replay;
        out.push_back({r.recordedAt, r.scene, r.players, r.outcome.outcome, r.outcome.simSeconds - r.startTime});
        // Grows only together with out, so a row's index finds its file even when unreadable
        // replays were skipped.
        listed_.push_back(e.file);
    }
    return out;
}

bool ShelfLibrary::Play(std::size_t index) {
    if (index >= listed_.size()) return false;
    request_ = listed_[index];
    world_.Quit();
    return true;
}

std::optional<std::filesystem::path> ShelfLibrary::TakeRequest() {
    auto r = std::move(request_);
    // A moved-from optional still holds a value; without the reset the request would be handed out
    // again.
    request_.reset();
    return r;
}

}  // namespace holdout
