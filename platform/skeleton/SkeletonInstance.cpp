/*
 * Ties a skeleton, its animation tracks and its mesh together, and delays mesh building until it
 * is needed. Advance moves the tracks, applies them to the skeleton and updates the world
 * transforms, but leaves meshing to the caller. A requested mesh must show the skeleton as it
 * stood at the request, so the methods here that change the skeleton's pose, flip, tint or skin
 * call Settle first.
 */
#include "platform/skeleton/SkeletonInstance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace skeleton {

// The skeleton takes a copy of the pointer and the state the moved one; this relies on skeleton_
// being declared before state_.
SkeletonInstance::SkeletonInstance(std::shared_ptr<const SkeletonData> data)
    : skeleton_(data), state_(std::move(data)) {
    RequestMesh();
}

void SkeletonInstance::Reinit(std::shared_ptr<const SkeletonData> data) {
    Skeleton fresh(data);  // throws before anything changes when data is unusable
    state_.SetData(std::move(data));
    skeleton_ = std::move(fresh);
    RequestMesh();
}

TrackEntry* SkeletonInstance::SetAnimation(int track, std::string_view name, bool loop) {
    return state_.SetAnimation(track, name, loop);
}

TrackEntry* SkeletonInstance::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    return state_.AddAnimation(track, name, loop, delay);
}

void SkeletonInstance::ResetTrack(int track) {
    if (TrackEntry* entry = state_.current(track)) {
        entry->SetTrackTime(0);
        state_.ClearTrack(track);
    }
}

// The shared static empty string keeps the returned reference valid when the track has no entry.
const std::string& SkeletonInstance::CurrentName(int track) const {
    static const std::string none;
    const TrackEntry* entry = state_.current(track);
    return entry == nullptr ? none : entry->name();
}

bool SkeletonInstance::IsComplete(int track) const {
    const TrackEntry* entry = state_.current(track);
    return entry != nullptr && entry->isComplete();
}

std::int32_t SkeletonInstance::Progress(float maxPercent) const {
    const TrackEntry* entry = state_.current(0);
    // The negated test also rejects a NaN duration, and a zero one never reaches the division.
    if (entry == nullptr || !(entry->animation().duration > 0)) {
        return 0;
    }
    // At 0.5 s of a 2 s animation with maxPercent 100 this gives 25; a looping entry drops back to
    // 0 as each pass wraps.
    const double scaled = static_cast<double>(entry->animationTime()) * maxPercent / entry->animation().duration;
    // Out of range values are clamped: converting them to an integer as they are is undefined.
    if (std::isnan(scaled)) {
        return 0;
    }
    constexpr double lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(std::trunc(scaled), lo, hi));
}

void SkeletonInstance::SetFlipX(bool flip) {
    // Leaving before Settle keeps a pending request pending when nothing changes.
    if (flip == skeleton_.flipX()) return;
    Settle();
    skeleton_.SetFlipX(flip);
}

void SkeletonInstance::SetColor(Color tint) {
    if (tint == skeleton_.color()) return;
    Settle();
    skeleton_.SetColor(tint);
}

bool SkeletonInstance::SetSkin(std::string_view name) {
    Settle();
    if (!skeleton_.SetSkin(name)) {
        return false;
    }
    skeleton_.SetSlotsToSetupPose();
    return true;
}

void SkeletonInstance::Advance(float dt) {
    Settle();
    state_.Update(dt);
    state_.Apply(skeleton_);
    skeleton_.UpdateWorldTransform();
}

void SkeletonInstance::RebuildMesh() { Build(); }

void SkeletonInstance::RequestMesh() { due_ = MeshDue::Requested; }

void SkeletonInstance::SkipRequestedMesh() {
    // Only a pending request is downgraded; a mesh already built stays current.
    if (due_ == MeshDue::Requested) due_ = MeshDue::AtRead;
}

const SkeletonMesh& SkeletonInstance::mesh() const {
    if (due_ != MeshDue::None) Build();
    return mesh_;
}

Skeleton& SkeletonInstance::skeleton() {
    Settle();
    return skeleton_;
}

void SkeletonInstance::Settle() {
    if (due_ == MeshDue::Requested) Build();
}

void SkeletonInstance::Build() const {
    // Reached from const readers too, hence the mutable members. Clearing due_ also drops a
    // request that RebuildMesh has overtaken.
    mesh_.Build(skeleton_);
    due_ = MeshDue::None;
    ++meshBuilds_;
}

}  // namespace skeleton
