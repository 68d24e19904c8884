#pragma once

#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Color.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonMesh.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace skeleton {

/// A skeleton with its animation state and mesh: everything one animated figure needs.
/// Nothing happens by itself: the owner calls Advance and RebuildMesh (or RequestMesh), every frame or at a rate of
/// its own.
class SkeletonInstance {
public:
    /// Poses the setup pose and builds its mesh. Throws std::invalid_argument for null data.
    explicit SkeletonInstance(std::shared_ptr<const SkeletonData> data);

    /// Rebuilds the figure from other data: a fresh skeleton (setup pose, "default" skin, unflipped, untinted) and
    /// empty tracks, posed and meshed. Listeners and the time scale stay.
    void Reinit(std::shared_ptr<const SkeletonData> data);

    /// Plays name on track at once, restarting it even if it already plays; null (logged) for an unknown name.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    /// Queues name on track, to start delay seconds after the current entry ends (at once on an empty track).
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    /// On a track that plays something: moves its entry to time 0, then clears the track. Else nothing.
    void ResetTrack(int track);
    /// Name of the animation playing on track; "" when the track is empty.
    const std::string& CurrentName(int track) const;
    /// Whether the entry on track has played a full pass; false when the track is empty.
    bool IsComplete(int track) const;
    /// Progress of the current pass on track 0 scaled to maxPercent, truncated toward zero (0 when empty).
    std::int32_t Progress(float maxPercent) const;

    float timeScale() const { return state_.timeScale(); }
    /// Speed of all tracks together.
    void SetTimeScale(float scale) { state_.SetTimeScale(scale); }
    bool flipX() const { return skeleton_.flipX(); }
    void SetFlipX(bool flip);
    Color color() const { return skeleton_.color(); }
    void SetColor(Color tint);
    /// Switches skin and puts the slots back to their setup pose, so the new skin shows at once.
    /// An unknown name is logged and changes nothing.
    bool SetSkin(std::string_view name);
    const std::string& skinName() const { return skeleton_.skinName(); }

    /// Advances the animations by dt seconds, poses the skeleton and updates its world transforms.
    void Advance(float dt);
    /// Rebuilds the mesh from the skeleton as it stands (flip and tint included).
    void RebuildMesh();
    /// The same mesh as RebuildMesh now, built only when somebody reads it: at the first mesh(), or just before
    /// the skeleton's pose, flip, tint or skin change. A figure nobody draws is never meshed.
    void RequestMesh();
    /// For an owner that asks for the mesh again before anything is drawn (it advances now and requests in the
    /// same frame): a requested mesh not yet built is not needed any more. Until the next request, mesh() shows
    /// the skeleton as it stands when read.
    void SkipRequestedMesh();

    const SkeletonMesh& mesh() const;
    /// How many times a mesh was built, for tests and benchmarks.
    std::uint64_t meshBuilds() const { return meshBuilds_; }
    AnimationState& state() { return state_; }
    const AnimationState& state() const { return state_; }
    /// The skeleton to change: a requested mesh is built first from the skeleton as it was.
    Skeleton& skeleton();
    const Skeleton& skeleton() const { return skeleton_; }
    const SkeletonData& data() const { return skeleton_.data(); }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return skeleton_.sharedData(); }

private:
    /// What the mesh owes to the skeleton.
    enum class MeshDue : std::uint8_t {
        None,       // the mesh is as built last
        Requested,  // the skeleton as it stood at the request: built before the skeleton changes
        AtRead,     // the skeleton as it stands when read
    };
    /// Builds a requested mesh before the skeleton changes under it.
    void Settle();
    void Build() const;

    Skeleton skeleton_;
    AnimationState state_;
    mutable SkeletonMesh mesh_;
    mutable MeshDue due_ = MeshDue::None;
    mutable std::uint64_t meshBuilds_ = 0;
};

}  // namespace skeleton
