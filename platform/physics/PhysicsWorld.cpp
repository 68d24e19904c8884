/*
 * Runs Box2D beneath the engine's transforms. A step copies transforms and body fields into Box2D,
 * advances it, writes moved bodies back, then finds trigger contacts and delivers them. Solid
 * collisions are left to Box2D; triggers get no fixture and are found through per-layer grids,
 * which also serve the ray and overlap queries. Colliders live in slots and neighbours in pairs,
 * both reused by index, with generations to tell an old user from a new one. Handlers may remove
 * colliders, so events are collected first and checked again on their way out.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace physics {

namespace {

constexpr float kScale = PhysicsWorld::kPixelsPerMeter;
constexpr float kLongestRay = 1e7f;      // world units; "infinite" rays stop here
constexpr float kFrameTolerance = 1e-4f;  // metres and radians: a child collider that moved less stays put on its body
constexpr float kRadToDeg = 180.0f / b2_pi;

// Lengths, velocities, forces and impulses are all divided by kScale on the way into Box2D and
// multiplied by it on the way out.
b2Vec2 ToBox2D(engine::Vector2 v) { return {v.x / kScale, v.y / kScale}; }
engine::Vector2 ToWorld(b2Vec2 v) { return {v.x * kScale, v.y * kScale}; }
bool Finite(engine::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
// Turns negative, infinite and NaN values into 0; Box2D asserts on such damping in a body
// definition.
float NonNegative(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }
// The range test comes before the shift, which would be undefined for a negative layer or one of
// 32 and up.
bool InMask(std::uint32_t mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0; }

/// How far a collider's filed bounds reach beyond its shape: it moves that far before the grid
/// refiles it and looks for new neighbours. Far above rounding, so shapes that touch always have
/// filed bounds that meet.
constexpr float kFiledMargin = 0.1f;  // metres
// Bounds from 1.0 to 2.0 metres are filed as 0.9 to 2.1, so the collider can drift 0.1 metres
// either way before it is filed again.
b2AABB Widened(const b2AABB& b) {
    const b2Vec2 m(kFiledMargin, kFiledMargin);
    return {b.lowerBound - m, b.upperBound + m};
}
bool Inside(const b2AABB& inner, const b2AABB& outer) {
    return outer.lowerBound.x <= inner.lowerBound.x && outer.lowerBound.y <= inner.lowerBound.y &&
           inner.upperBound.x <= outer.upperBound.x && inner.upperBound.y <= outer.upperBound.y;
}

b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

/// Where a transform puts its colliders: the frame in metres and the signed scale in x and y.
struct Pose {
    b2Transform xf;
    engine::Vector2 scale;
    // False when the position in x or y or the scale is NaN or infinite. A bad rotation does not
    // clear it: RotationOf() falls back to no rotation instead.
    bool finite = true;
};

// Takes the angle from where the rotation sends the x axis, seen in the plane. A quarter turn
// about z has z = w = 0.7071, so c is about 1 - 2 * 0.5 = 0 and s about 2 * 0.5 = 1.
b2Rot RotationOf(const engine::Quaternion& q) {
    // The first column of the rotation matrix; exact (1, 0) for the unrotated quaternion.
    float c = 1 - 2 * (q.y * q.y + q.z * q.z);
    float s = 2 * (q.x * q.y + q.w * q.z);
    b2Rot r;
    r.SetIdentity();
    const float length2 = c * c + s * s;
    // Written as a negation so that NaN lands here as well as an axis with no length left in the
    // plane.
    if (!(length2 > 0) || !std::isfinite(length2)) return r;
    // An exact length of 1 is left alone: isAxisBox shapes take their fast path only when sine and
    // cosine are exactly 0 and 1.
    if (length2 != 1.0f) {
        const float inv = 1.0f / std::sqrt(length2);
        c *= inv;
        s *= inv;
    }
    r.s = s;
    r.c = c;
    return r;
}

Pose ReadPose(const engine::Transform& t) {
    const engine::Vector3 p = t.position();
    const engine::Vector3 s = t.lossyScale();
    Pose pose;
    pose.xf.Set(ToBox2D({p.x, p.y}), 0.0f);
    pose.xf.q = RotationOf(t.rotation());
    pose.scale = {s.x, s.y};
    pose.finite = std::isfinite(p.x) && std::isfinite(p.y) && Finite(pose.scale);
    return pose;
}

// Compares exactly on purpose: any difference from the remembered frame counts as a move. That
// works because WriteBackBodies() remembers what the transform holds after rounding, not what
// Box2D computed.
bool SameFrame(const b2Transform& a, const b2Transform& b) {
    return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

// Looser than SameFrame(): a collider carried along by its body picks up rounding in its relative
// frame, and an exact test would rebuild its fixture again and again.
bool NearFrame(const b2Transform& a, const b2Transform& b) {
    return std::fabs(a.p.x - b.p.x) < kFrameTolerance && std::fabs(a.p.y - b.p.y) < kFrameTolerance &&
           std::fabs(a.q.s - b.q.s) < kFrameTolerance && std::fabs(a.q.c - b.q.c) < kFrameTolerance;
}

/// A collider's new shape (or none) into its slot's `shape`, in the memory of the slot's last one when it
/// had one: colliders come and go every frame.
void StoreShape(std::unique_ptr<ColliderShape>& shape, std::unique_ptr<ColliderShape>& spare,
                const std::optional<ColliderShape>& made) {
    if (!made) {
        // The memory is parked in `spare` and `shape` becomes null, which the rest of the class
        // reads as "touches nothing".
        if (shape) spare = std::move(shape);
        return;
    }
    if (!shape) shape = std::move(spare);
    if (shape) {
        *shape = *made;
    } else {
        shape = std::make_unique<ColliderShape>(*made);
    }
}

/// A free entry of a slab (or a new one), reset but for its generation.
template <class Entry>
int TakeEntry(std::vector<Entry>& slab, std::vector<int>& free) {
    // The entry freed last is reused first. An index is returned rather than a reference because
    // the slab may move when it grows later.
    int i;
    if (!free.empty()) {
        i = free.back();
        free.pop_back();
    } else {
        i = static_cast<int>(slab.size());
        slab.emplace_back();
    }
    Entry& e = slab[static_cast<std::size_t>(i)];
    // The count must survive the reset: starting from 0 again, a reused entry could match an event
    // that was meant for its former user.
    const std::uint32_t generation = e.generation;
    e = Entry{};
    e.generation = generation;
    return i;
}

void WarnOnce(Collider2D& c, bool& warned, const char* what) {
    // Bad shapes and bad transforms share the one flag, so a collider that was reported for either
    // stays quiet about the other.
    if (warned) return;
    warned = true;
    spdlog::warn("{} on '{}': {}", c.className().empty() ? "collider" : c.className(), c.gameObject().name(), what);
}

}  // namespace

/// Box2D collides two solid fixtures only when their layers meet.
class PhysicsWorld::ContactFilter final : public b2ContactFilter {
public:
    explicit ContactFilter(const PhysicsWorld& physics) : physics_(physics) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // The user data is the slot index plus one, set in BuildBodyParts(), so 0 can stand for a
        // fixture without a slot.
        const auto sa = static_cast<std::size_t>(a->GetUserData().pointer);
        const auto sb = static_cast<std::size_t>(b->GetUserData().pointer);
        if (sa == 0 || sb == 0) return true;
        // Uses the layers last copied into the slots, not the objects' current ones; SyncSlot()
        // calls Refilter() after a change so that Box2D asks again.
        return physics_.matrix_.Meet(physics_.slots_[sa - 1].layer, physics_.slots_[sb - 1].layer);
    }

private:
    const PhysicsWorld& physics_;
};

PhysicsWorld::PhysicsWorld(engine::World& world, LayerMatrix matrix)
    : world_(world),
      matrix_(matrix),
      box2d_(b2Vec2(0.0f, -9.81f)),
      filter_(std::make_unique<ContactFilter>(*this)),
      grids_(kLayerGrids + 1, SpatialGrid(0.64f)) {
    // Box2D keeps just the pointer, so filter_ has to live as long as the world is stepped.
    box2d_.SetContactFilter(filter_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive us must not call back.
    for (Slot& s : slots_) {
        // Free slots stay in the list with a null collider.
        if (s.collider == nullptr) continue;
        s.collider->physics_ = nullptr;
        s.collider->slot_ = -1;
    }
    // The b2Body objects go away together with box2d_, so the components must not keep pointers to
    // them.
    for (Rigidbody2D* b : bodies_) {
        b->physics_ = nullptr;
        b->body_ = nullptr;
    }
}

std::shared_ptr<PhysicsWorld> PhysicsWorld::Install(engine::World& world) {
    LayerMatrix matrix;
    // Without the file the default matrix stays, in which every pair meets. A wrong file throws
    // here, before the world has been given a system or a service.
    if (auto text = world.files().Read("layers.json")) matrix = LayerMatrix::FromJson(*text, "layers.json", world.layers());
    auto physics = std::make_shared<PhysicsWorld>(world, matrix);
    world.AddSystem(physics);
    world.SetService(physics);
    return physics;
}

engine::Vector2 PhysicsWorld::gravity() const { return ToWorld(box2d_.GetGravity()); }

void PhysicsWorld::setGravity(engine::Vector2 g) {
    // A gravity with NaN or infinity is ignored and the old one stays.
    if (Finite(g)) box2d_.SetGravity(ToBox2D(g));
}

void PhysicsWorld::setLayerMatrix(LayerMatrix matrix) {
    matrix_ = matrix;
    // Three things follow from a new matrix: the epoch makes FindContacts() judge existing pairs
    // again, `requery` finds pairs that are now allowed, and Refilter() makes Box2D reconsider its
    // own contacts.
    ++filterEpoch_;
    for (Slot& s : slots_) {
        s.requery = true;
        if (s.fixture != nullptr) s.fixture->Refilter();
    }
}

std::uint32_t PhysicsWorld::LayerMask(const std::vector<std::string>& names) const { return world_.layers().Mask(names); }

std::size_t PhysicsWorld::touchingCount() const {
    // The `alive` test matters because a pair freed by DropPairs() keeps its old `touching` flag
    // until the entry is reused.
    return static_cast<std::size_t>(
        std::count_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return p.alive && p.touching; }));
}

// ----- the step -----

void PhysicsWorld::StepPhysics(engine::World&, float dt) {
    if (delivering_) return;  // a contact handler ran a frame: not ours to nest
    pending_.clear();         // this step's events; the buffer is kept from step to step
    // Bodies come before colliders: SyncSlot() compares each collider with its body's frame, and a
    // stale body would look like a child that moved and cost a new fixture.
    SyncBodyPoses();
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        if (slots_[static_cast<std::size_t>(i)].collider != nullptr) SyncSlot(i, pending_);
    }
    // Follows the slot pass because new or lost fixtures mark the mass dirty, and ApplyMass()
    // reads the bodies' current fixtures.
    SyncBodyState(dt);
    // 8 velocity and 3 position iterations. With a zero or invalid dt nothing is simulated, but
    // contacts are still found and delivered below.
    if (dt > 0 && std::isfinite(dt)) box2d_.Step(dt, 8, 3);
    WriteBackBodies();
    // Colliders carried by a body that moved in the step are synced a second time, so that
    // contacts are judged where things ended up and not where they began.
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        const Slot& s = slots_[static_cast<std::size_t>(i)];
        if (s.collider != nullptr && s.rigidbody != nullptr && s.rigidbody->movedInStep_) SyncSlot(i, pending_);
    }
    FindContacts(pending_);
    DeliverPending();
}

void PhysicsWorld::SyncTransforms() {
    // A local list, because a handler may call this while pending_ is being walked. What lands in
    // it are exits of colliders whose shape is gone; new contacts wait for the next step.
    std::vector<Event> events;
    SyncBodyPoses();
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        if (slots_[static_cast<std::size_t>(i)].collider != nullptr) SyncSlot(i, events);
    }
    if (delivering_) {
        std::vector<Notice> notices;
        // All events are resolved to pointers before the first handler runs, since a handler may
        // free the slots that later events name.
        for (const Event& e : events) Resolve(e, notices);
        for (const Notice& n : notices) Tell(n);
    } else {
        pending_ = std::move(events);
        DeliverPending();
    }
}

void PhysicsWorld::SyncBodyPoses() {
    for (Rigidbody2D* rb : bodies_) {
        const Pose pose = ReadPose(rb->transform());
        // The frame equals the one last exchanged unless code moved the object, so a body that
        // just simulates is left alone. A non-finite pose leaves it where it was.
        if (!pose.finite || SameFrame(pose.xf, rb->pose_)) continue;
        rb->body_->SetTransform(pose.xf.p, pose.xf.q.GetAngle());
        // SetTransform() does not wake a body, and a sleeping one would hang at its new place.
        rb->body_->SetAwake(true);
        rb->pose_ = pose.xf;
    }
}

void PhysicsWorld::SyncBodyState(float dt) {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        // Each synced copy holds what Box2D was last given or last reported. A field that differs
        // from its copy was written by code, and just those values are pushed.
        if (rb->bodyType != rb->syncedType_) {
            body->SetType(ToBox2D(rb->bodyType));
            rb->syncedType_ = rb->bodyType;
            // SetType() and SetFixedRotation() make Box2D recompute the mass from the fixtures,
            // whose density is 0 here, so our own mass must be put back by ApplyMass().
            rb->massDirty_ = true;
        }
        if (rb->freezeRotation != rb->syncedFreeze_) {
            body->SetFixedRotation(rb->freezeRotation);
            rb->syncedFreeze_ = rb->freezeRotation;
            rb->massDirty_ = true;
        }
        if (rb->massDirty_ || rb->mass != rb->syncedMass_) ApplyMass(*rb);
        body->SetGravityScale(std::isfinite(rb->gravityScale) ? rb->gravityScale : 1.0f);
        body->SetLinearDamping(NonNegative(rb->linearDamping));
        body->SetAngularDamping(NonNegative(rb->angularDamping));
        if (rb->velocity != rb->syncedVelocity_ && Finite(rb->velocity)) {
            body->SetLinearVelocity(ToBox2D(rb->velocity));
            rb->syncedVelocity_ = rb->velocity;
        }
        if (rb->angularVelocity != rb->syncedAngularVelocity_ && std::isfinite(rb->angularVelocity)) {
            // The field is in degrees per second and Box2D wants radians: 180 becomes about 3.14.
            body->SetAngularVelocity(rb->angularVelocity / kRadToDeg);
            rb->syncedAngularVelocity_ = rb->angularVelocity;
        }
        if (rb->force_ != engine::Vector2{}) body->ApplyForceToCenter(ToBox2D(rb->force_), true);
        if (rb->impulse_ != engine::Vector2{}) body->ApplyLinearImpulseToCenter(ToBox2D(rb->impulse_), true);
        // Handed over once and cleared, so a lasting push has to be added again for every step.
        rb->force_ = {};
        rb->impulse_ = {};
        if (rb->moveTarget_) {
            const b2Vec2 target = ToBox2D(*rb->moveTarget_);
            // Leaves some room below Box2D's limit. With its usual 2 metres the squared bound is
            // 0.8 * 4 = 3.2, so targets beyond about 1.79 metres are jumped to.
            const bool far = b2DistanceSquared(target, body->GetPosition()) > 0.8f * b2_maxTranslationSquared;
            // A static body drops its target without moving. Without a usable dt no step will
            // carry the body, so it jumps as well.
            if (body->GetType() == b2_staticBody || !(dt > 0) || !std::isfinite(dt) || far) {
                // Box2D caps a step's travel: farther targets are reached by a jump.
                if (body->GetType() != b2_staticBody) body->SetTransform(target, body->GetAngle());
                rb->moveTarget_.reset();
            } else {
                // Travel there within the step, so bodies in the way are pushed rather than jumped.
                rb->velocityBeforeMove_ = body->GetLinearVelocity();
                // Distance over time: 0.5 metres in a step of 0.02 seconds needs 25 metres per
                // second.
                body->SetLinearVelocity((1.0f / dt) * (target - body->GetPosition()));
                body->SetAwake(true);
            }
        }
    }
}

void PhysicsWorld::WriteBackBodies() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (rb->moveTarget_) {
            // Restored before the velocity is read below, or the travel speed would show up in the
            // public field and carry on after the move.
            body->SetLinearVelocity(rb->velocityBeforeMove_);
            rb->moveTarget_.reset();
        }
        const b2Transform xf = body->GetTransform();
        // StepPhysics() reads this flag to choose which colliders need their second sync.
        rb->movedInStep_ = !SameFrame(xf, rb->pose_);
        if (rb->movedInStep_) {
            engine::Transform& t = rb->transform();
            const engine::Vector2 p = ToWorld(xf.p);
            // Physics knows nothing of z, so the object keeps its own depth.
            t.setPosition({p.x, p.y, t.position().z});
            // EulerZ() replaces the whole rotation, tilts about x and y included; with frozen
            // rotation the transform's own is left untouched.
            if (!rb->freezeRotation) t.setRotation(engine::Quaternion::EulerZ(xf.q.GetAngle() * kRadToDeg));
            // What the transform holds now, so rounding in it does not read as a move by code.
            rb->pose_ = ReadPose(t).xf;
        }
        rb->velocity = ToWorld(body->GetLinearVelocity());
        // Field and copy are set together, so the next SyncBodyState() does not take Box2D's
        // result for a change made by code.
        rb->syncedVelocity_ = rb->velocity;
        rb->angularVelocity = body->GetAngularVelocity() * kRadToDeg;
        rb->syncedAngularVelocity_ = rb->angularVelocity;
    }
}

void PhysicsWorld::SyncSlot(int i, std::vector<Event>& events) {
    // Compares the collider with what the slot remembers and repairs just the parts that differ:
    // parent, shape, frame, layer, trigger flag. Exits of a collider that lost its shape go into
    // `events`.
    Slot& s = slots_[static_cast<std::size_t>(i)];
    Collider2D& c = *s.collider;
    const Pose pose = ReadPose(c.transform());
    // Leaves before anything is copied, so changed fields, layer and parent also wait until the
    // transform is finite again.
    if (!pose.finite) {
        WarnOnce(c, c.warned_, "its transform is not a finite position or scale; it stays where it was");
        return;
    }
    if (c.transform().parent() != s.parent) {
        s.parent = c.transform().parent();
        ++filterEpoch_;  // whom it hangs below decides whom it meets
        s.requery = true;
        // Builds with the slot's old frame. If the object has moved too, the checks further down
        // notice it and build the fixture again.
        Reattach(i);
    }
    bool rebuild = false;
    const bool reshape = pose.scale != s.scale || c.FieldsChanged();
    if (reshape) {
        s.scale = pose.scale;
        // BuildShape() also notes the field values it used, which is what turns FieldsChanged()
        // false until the next edit.
        StoreShape(s.shape, s.spareShape, c.BuildShape(s.scale, kScale));
        rebuild = true;
        // Having a shape is part of MayMeet(), so gaining or losing one changes which pairs are
        // allowed.
        ++filterEpoch_;
    }
    if (!s.shape) WarnOnce(c, c.warned_, "its size, radius or points make no shape; it touches nothing");
    const bool moved = reshape || !SameFrame(pose.xf, s.xf);
    s.xf = pose.xf;
    const int layer = c.gameObject().layer();
    // Has to be worked out before the slot takes over the new layer and trigger flag, or the
    // difference is lost.
    const bool refilter = layer != s.layer || c.isTrigger != s.trigger;
    rebuild = rebuild || c.isTrigger != s.trigger;
    s.layer = layer;
    s.trigger = c.isTrigger;
    if (moved) {
        // Runs before Refile(): a collider filed for the first time goes straight into its new
        // layer's grid, and Refile() then finds nothing to do.
        UpdateProxy(i, events);
        s.moved = true;
    }
    if (refilter) {
        ++filterEpoch_;
        s.requery = true;
        Refile(i);
    }
    if (rebuild) {
        // A fixture cannot take a new shape, and a trigger has none at all, so these changes mean
        // taking the old parts down and building afresh.
        DestroyBodyParts(i);
        BuildBodyParts(i);
    } else if (moved && s.ownBody != nullptr) {
        // A collider without a rigid body just has its own body carried to the new place.
        s.ownBody->SetTransform(s.xf.p, s.xf.q.GetAngle());
    } else if (moved && s.fixture != nullptr &&
               !NearFrame(b2MulT(s.rigidbody->body_->GetTransform(), s.xf), s.fixtureFrame)) {
        // Code moved the collider's object relative to its body.
        DestroyBodyParts(i);
        BuildBodyParts(i);
    }
    if (refilter && s.fixture != nullptr) s.fixture->Refilter();
}

void PhysicsWorld::UpdateProxy(int i, std::vector<Event>& events) {
    Slot& s = slots_[static_cast<std::size_t>(i)];
    if (!s.shape) {
        if (s.filed) {
            // The pairs go while the slot still holds its collider and generation, because the
            // exit events are made from them.
            DropPairs(i, events);
            grids_[static_cast<std::size_t>(s.filedLayer)].Remove(i, s.cells);
            s.filed = false;
        }
        return;
    }
    s.bounds = s.shape->Bounds(s.xf);
    if (!s.filed) {
        s.filedBounds = Widened(s.bounds);
        s.filedLayer = GridIndex(s.layer);
        s.cells = grids_[static_cast<std::size_t>(s.filedLayer)].Insert(i, s.filedBounds);
        s.filed = true;
        // Newly filed bounds may meet neighbours that no pair covers yet; FindNewPairs() looks for
        // them at the next contact pass.
        s.requery = true;
    } else if (!Inside(s.bounds, s.filedBounds)) {
        // Bounds 1.0 to 2.0 filed as 0.9 to 2.1 may shift by 0.05 for free. A shift of 0.15
        // reaches 2.15, so they are filed again as 1.05 to 2.25.
        s.filedBounds = Widened(s.bounds);
        s.cells = grids_[static_cast<std::size_t>(s.filedLayer)].Move(i, s.cells, s.filedBounds);
        s.requery = true;
    }
}

void PhysicsWorld::Refile(int i) {
    Slot& s = slots_[static_cast<std::size_t>(i)];
    const int layer = GridIndex(s.layer);
    if (!s.filed || layer == s.filedLayer) return;
    // Remove() needs the old layer's grid and the cells given out by it, so both are replaced just
    // after this call.
    grids_[static_cast<std::size_t>(s.filedLayer)].Remove(i, s.cells);
    s.filedLayer = layer;
    s.cells = grids_[static_cast<std::size_t>(layer)].Insert(i, s.filedBounds);
}

template <class Visit>
void PhysicsWorld::QueryLayers(std::uint32_t mask, const b2AABB& box, Visit&& visit) const {
    // `visit` returns false to stop, and `more` carries that from one grid's walk to the loop over
    // layers. Filed bounds are wider than shapes and a collider can come up repeatedly, so
    // visitors mark what they saw and test the shape themselves.
    bool more = true;
    for (int layer = 0; layer < kLayerGrids && more; ++layer) {
        if (((mask >> layer) & 1u) == 0) continue;
        grids_[static_cast<std::size_t>(layer)].Query(box, [&](int i) { return more = visit(i); });
    }
}

template <class Visit>
void PhysicsWorld::RayLayers(std::uint32_t mask, b2Vec2 p1, b2Vec2 p2, Visit&& visit) const {
    // Works like QueryLayers(), but follows the segment from p1 to p2 in place of a box.
    bool more = true;
    for (int layer = 0; layer < kLayerGrids && more; ++layer) {
        if (((mask >> layer) & 1u) == 0) continue;
        grids_[static_cast<std::size_t>(layer)].Ray(p1, p2, [&](int i) { return more = visit(i); });
    }
}

// ----- Box2D bodies of colliders -----

void PhysicsWorld::BuildBodyParts(int i) {
    Slot& s = slots_[static_cast<std::size_t>(i)];
    if (!s.shape || s.trigger) return;  // triggers are ours alone
    b2FixtureDef def;
    def.friction = 0.4f;
    def.density = 0.0f;  // rigid bodies get their mass from their own field
    // Shifted by one so that slot 0 differs from "no slot"; ContactFilter takes the one off again.
    def.userData.pointer = static_cast<std::uintptr_t>(i) + 1;
    if (s.rigidbody != nullptr) {
        b2Body* body = s.rigidbody->body_;
        // The collider's frame seen from its body: with the body at (2, 0) and the collider at (3,
        // 0), both unrotated, it is (1, 0). SyncSlot() compares against it later.
        s.fixtureFrame = b2MulT(body->GetTransform(), s.xf);
        auto local = s.shape->In(s.fixtureFrame);
        // The corners may fail the polygon checks after the change of frame; the collider then has
        // no fixture but is still filed for queries and triggers.
        if (!local) return;
        // CreateFixture() clones the shape, so a local copy is enough.
        const ColliderShape shape = local->ForBody();
        def.shape = &shape.shape();
        s.fixture = body->CreateFixture(&def);
        s.rigidbody->massDirty_ = true;
        return;
    }
    b2BodyDef body;
    // Kinematic, so dynamic bodies bump into it while nothing pushes it; SyncSlot() alone moves
    // it.
    body.type = b2_kinematicBody;
    body.position = s.xf.p;
    body.angle = s.xf.q.GetAngle();
    s.ownBody = box2d_.CreateBody(&body);
    const ColliderShape shape = s.shape->ForBody();
    def.shape = &shape.shape();
    s.fixture = s.ownBody->CreateFixture(&def);
}

void PhysicsWorld::DestroyBodyParts(int i) {
    Slot& s = slots_[static_cast<std::size_t>(i)];
    // s.rigidbody must still name the body that holds the fixture, so callers change it after this
    // call and not before.
    if (s.ownBody != nullptr) {
        box2d_.DestroyBody(s.ownBody);  // and its fixture
        s.ownBody = nullptr;
    } else if (s.fixture != nullptr && s.rigidbody != nullptr) {
        s.rigidbody->body_->DestroyFixture(s.fixture);
        s.rigidbody->massDirty_ = true;
    }
    s.fixture = nullptr;
}

Rigidbody2D* PhysicsWorld::NearestBody(const Collider2D& collider) const {
    for (const engine::Transform* t = &collider.transform(); t != nullptr; t = t->parent()) {
        auto* rb = t->gameObject().GetComponent<Rigidbody2D>();
        // Bodies not registered here are passed over and the climb goes on. Remove() relies on it:
        // once a body is forgotten, its colliders find the next one up.
        if (rb != nullptr && rb->physics_ == this) return rb;
    }
    return nullptr;
}

void PhysicsWorld::Reattach(int i) {
    Slot& s = slots_[static_cast<std::size_t>(i)];
    Rigidbody2D* rb = NearestBody(*s.collider);
    // The same body is not reason enough to stop: after DetachAll() a solid collider may rightly
    // have no body and yet lack its fixture, which is built below.
    if (rb == s.rigidbody && (s.fixture != nullptr || !s.shape || s.trigger)) return;
    DestroyBodyParts(i);
    s.rigidbody = rb;
    // The key says what the collider belongs to: its body, or its own object without one.
    // MayMeet() never pairs equal keys.
    s.bodyKey = rb != nullptr ? static_cast<const void*>(rb) : static_cast<const void*>(&s.collider->gameObject());
    BuildBodyParts(i);
    ++filterEpoch_;
    s.requery = true;
}

void PhysicsWorld::DetachAll(Rigidbody2D& rb, std::vector<int>* detached) {
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        Slot& s = slots_[static_cast<std::size_t>(i)];
        if (s.collider == nullptr || s.rigidbody != &rb) continue;
        // The slots are left without fixtures; Remove() hands the collected indices to Reattach(),
        // while Forget() on its own leaves them bare.
        DestroyBodyParts(i);
        s.rigidbody = nullptr;
        s.bodyKey = &s.collider->gameObject();
        ++filterEpoch_;
        s.requery = true;
        if (detached != nullptr) detached->push_back(i);
    }
}

void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
    rb.massDirty_ = false;
    rb.syncedMass_ = rb.mass;
    b2Body* body = rb.body_;
    // Box2D keeps mass for dynamic bodies alone. A later switch to dynamic marks the mass dirty
    // and comes back here.
    if (body->GetType() != b2_dynamicBody) return;
    float m = rb.mass;
    if (!std::isfinite(m) || m <= 0) {
        spdlog::warn("Rigidbody2D on '{}': mass {} is not positive; using 1", rb.gameObject().name(), m);
        m = 1;
        // The field is corrected too: NaN differs even from itself, so leaving it would bring the
        // warning back every step.
        rb.mass = 1;
        rb.syncedMass_ = 1;
    }
    // The centre of mass is the object's origin and the inertia that of the colliders' bounds:
    // Box2D's own mass from shapes subtracts large numbers for colliders far from the origin.
    b2AABB box;
    bool any = false;
    for (const b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        b2AABB local;
        f->GetShape()->ComputeAABB(&local, b2Transform(b2Vec2_zero, b2Rot(0.0f)), 0);
        box = any ? b2AABB{b2Min(box.lowerBound, local.lowerBound), b2Max(box.upperBound, local.upperBound)} : local;
        any = true;
    }
    float r2 = 0.01f;  // a 10 cm ball when there is nothing to go by
    if (any) {
        const b2Vec2 e = box.upperBound - box.lowerBound;
        // Inertia per unit of mass: that of a rectangle plus the squared distance of its centre
        // from the origin. Bounds of 1 by 1 metre centred at (1, 0) give 2 / 12 + 1 = 1.167. The
        // floor keeps the inertia above zero for tiny colliders.
        r2 = std::max((e.x * e.x + e.y * e.y) / 12.0f + box.GetCenter().LengthSquared(), 1e-4f);
    }
    b2MassData data;
    data.mass = m;
    data.center = b2Vec2_zero;
    data.I = m * r2;
    body->SetMassData(&data);
}

// ----- registration -----

int PhysicsWorld::AllocateSlot() {
    // A reused slot keeps the room of its pair list and its shape's memory.
    std::vector<int> room;
    std::unique_ptr<ColliderShape> shapeRoom;
    if (!freeSlots_.empty()) {
        // The entry at the back is the one TakeEntry() picks next, and it resets it, so whatever
        // is worth keeping has to be moved out first.
        Slot& old = slots_[static_cast<std::size_t>(freeSlots_.back())];
        room = std::move(old.pairs);
        shapeRoom = std::move(old.spareShape);
    }
    // May grow slots_ and move all slots, so a Slot reference taken before this call is no longer
    // valid.
    const int i = TakeEntry(slots_, freeSlots_);
    room.clear();
    slots_[static_cast<std::size_t>(i)].pairs = std::move(room);
    slots_[static_cast<std::size_t>(i)].spareShape = std::move(shapeRoom);
    return i;
}

void PhysicsWorld::FreeSlot(int i) {
    Slot& s = slots_[static_cast<std::size_t>(i)];
    s.collider = nullptr;
    if (s.shape) s.spareShape = std::move(s.shape);
    s.pairs.clear();
    // From here on Valid() fails for every event that still names this slot's former collider.
    ++s.generation;
    freeSlots_.push_back(i);
}

void PhysicsWorld::Add(Collider2D& c) {
    if (c.physics_ != nullptr) return;
    const int i = AllocateSlot();
    Slot& s = slots_[static_cast<std::size_t>(i)];
    s.collider = &c;
    // Ids follow the order of registration and, unlike slot indices, are not handed on when a
    // collider leaves. Contact delivery and query results are ordered by them.
    s.id = nextId_++;
    order_.push_back({i, s.id});
    c.physics_ = this;
    c.slot_ = i;
    s.parent = c.transform().parent();
    // The slot needs its body, key, layer and trigger flag before UpdateProxy() and
    // BuildBodyParts() run, as both read them.
    s.rigidbody = NearestBody(c);
    s.bodyKey = s.rigidbody != nullptr ? static_cast<const void*>(s.rigidbody) : static_cast<const void*>(&c.gameObject());
    s.layer = c.gameObject().layer();
    s.trigger = c.isTrigger;
    const Pose pose = ReadPose(c.transform());
    if (pose.finite) {
        s.xf = pose.xf;
        s.scale = pose.scale;
    } else {
        WarnOnce(c, c.warned_, "its transform is not a finite position or scale; it waits at the origin");
    }
    StoreShape(s.shape, s.spareShape, c.BuildShape(s.scale, kScale));  // code may still set the fields: judged at the step
    std::vector<Event> none;  // a new collider has no pairs to lose
    UpdateProxy(i, none);
    BuildBodyParts(i);
    s.moved = true;
}

void PhysicsWorld::Remove(Collider2D& c) {
    // Tells the handlers of the exits, unlike Forget(). A collider that is not registered here is
    // ignored, so a second call does nothing.
    if (c.physics_ == this && c.slot_ >= 0) RemoveSlot(c.slot_, true);
}

void PhysicsWorld::Forget(Collider2D& c) {
    if (c.physics_ == this && c.slot_ >= 0) RemoveSlot(c.slot_, false);
}

void PhysicsWorld::RemoveSlot(int i, bool notify) {
    // Tell() at the end can run a handler that removes another collider and enters this method
    // again, so the lists must not be shared between the two calls.
    auto exitsLease = eventScratch_.Borrow();
    std::vector<Event>& exits = *exitsLease;
    if (notify && delivering_) {
        // Exits found by this step but not yet delivered go out now, before the slot is gone.
        for (std::size_t k = pendingNext_ + 1; k < pending_.size(); ++k) {
            // Starts behind the event being delivered right now, which DeliverPending() is still
            // working on.
            Event& e = pending_[k];
            if ((e.a != i && e.b != i) || (e.toA != kExit && e.toB != kExit) || !Valid(e)) continue;
            // The copy keeps just the exits and the waiting event loses them, so each goes out
            // once. Enters and stays are not brought forward; they lapse with the slot.
            Event now = e;
            if (now.toA != kExit) now.toA = kNone;
            if (now.toB != kExit) now.toB = kNone;
            if (e.toA == kExit) e.toA = kNone;
            if (e.toB == kExit) e.toB = kNone;
            exits.push_back(now);
        }
    }
    DropPairs(i, exits);
    auto noticesLease = noticeScratch_.Borrow();
    std::vector<Notice>& notices = *noticesLease;
    if (notify) {
        // Resolving reads the collider pointers from the slots, so it has to happen before
        // FreeSlot() clears this one.
        for (const Event& e : exits) Resolve(e, notices);
    }
    Slot& s = slots_[static_cast<std::size_t>(i)];
    DestroyBodyParts(i);
    if (s.filed) grids_[static_cast<std::size_t>(s.filedLayer)].Remove(i, s.cells);
    s.collider->physics_ = nullptr;
    s.collider->slot_ = -1;
    FreeSlot(i);
    // Handlers run last, when slot, grid and fixture are settled. They may add colliders and so
    // move slots_, which is why `s` is not touched any more.
    for (const Notice& n : notices) Tell(n);
}

void PhysicsWorld::Add(Rigidbody2D& rb) {
    if (rb.physics_ != nullptr) return;
    const Pose pose = ReadPose(rb.transform());
    b2BodyDef def;
    def.type = ToBox2D(rb.bodyType);
    // With a non-finite pose the body starts at the definition's default, the origin, and
    // SyncBodyPoses() moves it once the transform is usable.
    if (pose.finite) {
        def.position = pose.xf.p;
        def.angle = pose.xf.q.GetAngle();
    }
    if (Finite(rb.velocity)) def.linearVelocity = ToBox2D(rb.velocity);
    if (std::isfinite(rb.angularVelocity)) def.angularVelocity = rb.angularVelocity / kRadToDeg;
    def.linearDamping = NonNegative(rb.linearDamping);
    def.angularDamping = NonNegative(rb.angularDamping);
    def.gravityScale = std::isfinite(rb.gravityScale) ? rb.gravityScale : 1.0f;
    def.fixedRotation = rb.freezeRotation;
    rb.body_ = box2d_.CreateBody(&def);
    rb.physics_ = this;
    rb.pose_ = b2Transform(def.position, b2Rot(def.angle));
    // Stores the frame as read from the transform, not the one rebuilt from the angle: rounding
    // between the two would look like a move at the next sync.
    if (pose.finite) rb.pose_ = pose.xf;
    rb.syncedVelocity_ = rb.velocity;
    rb.syncedAngularVelocity_ = rb.angularVelocity;
    rb.syncedType_ = rb.bodyType;
    rb.syncedFreeze_ = rb.freezeRotation;
    bodies_.push_back(&rb);
    // Colliders already registered below it now move with it.
    for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>(true)) {
        // Reattach() looks for the nearest body itself, so a collider with another body in between
        // stays with that one.
        if (c->physics_ == this && c->slot_ >= 0) Reattach(c->slot_);
    }
    // Comes after the colliders are attached because the inertia is taken from the bounds of the
    // fixtures.
    ApplyMass(rb);
}

void PhysicsWorld::Remove(Rigidbody2D& rb) {
    if (rb.physics_ != this) return;
    std::vector<int> detached;
    DetachAll(rb, &detached);
    // Clears rb.physics_ before the loop, so NearestBody() no longer finds this body and the
    // colliders go to one above it or stand alone.
    Forget(rb);
    for (int i : detached) {
        Slot& s = slots_[static_cast<std::size_t>(i)];
        // Colliders that are themselves being destroyed get no new fixture.
        if (s.collider != nullptr && !s.collider->destroyed()) Reattach(i);
    }
}

void PhysicsWorld::Forget(Rigidbody2D& rb) {
    if (rb.physics_ != this) return;
    // The fixtures go first: DestroyBody() would free them as well and leave the slots with
    // dangling pointers. After Remove() there is nothing left to detach.
    DetachAll(rb, nullptr);
    box2d_.DestroyBody(rb.body_);
    rb.body_ = nullptr;
    rb.physics_ = nullptr;
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), &rb));
}

Rigidbody2D* PhysicsWorld::RigidbodyOf(const Collider2D& c) const {
    if (c.physics_ != this || c.slot_ < 0) return nullptr;
    return slots_[static_cast<std::size_t>(c.slot_)].rigidbody;
}

// ----- contacts -----

bool PhysicsWorld::MayMeet(const Slot& a, const Slot& b) const {
    // Two solid colliders are Box2D's business, so at least one has to be a trigger. The test
    // reads little beyond the slots and filters out most candidates early.
    return a.collider != nullptr && b.collider != nullptr && a.shape && b.shape && (a.trigger || b.trigger) &&
           a.bodyKey != b.bodyKey && matrix_.Meet(a.layer, b.layer);
}

bool PhysicsWorld::ShouldMeet(const Slot& a, const Slot& b) const {
    // The climb through the parents is the costly part, so FindContacts() keeps the answer in the
    // pair and asks again just when the epoch has changed.
    if (!MayMeet(a, b)) return false;
    // An object and what hangs below it are one thing (a zombie and its hit box), as colliders
    // of one body are.
    const engine::Transform* ta = &a.collider->transform();
    const engine::Transform* tb = &b.collider->transform();
    for (const engine::Transform* t = ta->parent(); t != nullptr; t = t->parent()) {
        if (t == tb) return false;
    }
    for (const engine::Transform* t = tb->parent(); t != nullptr; t = t->parent()) {
        if (t == ta) return false;
    }
    return true;
}

void PhysicsWorld::AddPair(int a, int b) {
    if (a == b) return;
    const Slot& sa = slots_[static_cast<std::size_t>(a)];
    const Slot& sb = slots_[static_cast<std::size_t>(b)];
    // `a` becomes the collider registered first, so a pair has one form whichever side found it.
    // sa and sb keep their old sides, which is harmless as the tests below treat both alike.
    if (sa.id > sb.id) std::swap(a, b);
    // Most neighbours in a crowd never meet (two solid bodies): that is cheaper to learn than
    // whether they are paired already, and neither way makes a pair.
    if (!MayMeet(sa, sb)) return;
    // A pair is listed on both sides, so looking through the shorter list is enough.
    const auto& shorter = sa.pairs.size() <= sb.pairs.size() ? sa.pairs : sb.pairs;
    for (int p : shorter) {
        const Pair& q = pairs_[static_cast<std::size_t>(p)];
        if (q.a == a && q.b == b) return;
    }
    if (!ShouldMeet(sa, sb)) return;
    const int p = TakeEntry(pairs_, freePairs_);
    Pair& q = pairs_[static_cast<std::size_t>(p)];
    q.a = a;
    q.b = b;
    q.alive = true;
    q.meet = true;
    q.filterEpoch = filterEpoch_;
    LinkPair(a, p);
    LinkPair(b, p);
}

void PhysicsWorld::LinkPair(int slot, int p) {
    // Kept in the order of the other side's id, so that a pass over the slots by id meets the
    // pairs in the delivery order.
    auto& list = slots_[static_cast<std::size_t>(slot)].pairs;
    auto otherId = [&](int pair) {
        const Pair& q = pairs_[static_cast<std::size_t>(pair)];
        return slots_[static_cast<std::size_t>(q.a == slot ? q.b : q.a)].id;
    };
    const std::uint32_t id = otherId(p);
    // Inserts before the first larger id: with 3, 7 and 9 in the list, 8 goes between 7 and 9.
    auto at = std::find_if(list.begin(), list.end(), [&](int q) { return otherId(q) > id; });
    list.insert(at, p);
}

void PhysicsWorld::UnlinkPair(int slot, int p) {
    auto& list = slots_[static_cast<std::size_t>(slot)].pairs;
    if (auto at = std::find(list.begin(), list.end(), p); at != list.end()) list.erase(at);
}

void PhysicsWorld::FreePair(int p) {
    Pair& q = pairs_[static_cast<std::size_t>(p)];
    q.alive = false;
    // Enters and stays still waiting for this pair become void. The caller has to unlink it from
    // both slots, as nothing is unlinked here.
    ++q.generation;
    freePairs_.push_back(p);
}

void PhysicsWorld::DropPairs(int i, std::vector<Event>& exits) {
    // In the order of the other side's id: exits go out in a fixed order too. Nothing here
    // reaches a hook, so the list is walked in place and keeps its room for the slot's next user.
    std::vector<int>& list = slots_[static_cast<std::size_t>(i)].pairs;
    for (int p : list) {
        const Pair& q = pairs_[static_cast<std::size_t>(p)];
        // Just the sides that were told of the contact hear of its end. The event is made before
        // FreePair() changes the generation.
        if (q.heardA || q.heardB) exits.push_back(MakeEvent(p, q.heardA ? kExit : kNone, q.heardB ? kExit : kNone));
        // Unlinks from the other slot alone; this slot's list is being walked and is emptied at
        // the end.
        UnlinkPair(q.a == i ? q.b : q.a, p);
        FreePair(p);
    }
    list.clear();
}

PhysicsWorld::Event PhysicsWorld::MakeEvent(int p, Kind toA, Kind toB) const {
    const Pair& q = pairs_[static_cast<std::size_t>(p)];
    const Slot& a = slots_[static_cast<std::size_t>(q.a)];
    const Slot& b = slots_[static_cast<std::size_t>(q.b)];
    Event e;
    // Indices are stored with their generations, so that at delivery an event can be told apart
    // from a later user of the same slot or pair.
    e.pair = p;
    e.pairGeneration = q.generation;
    e.toA = toA;
    e.toB = toB;
    e.a = q.a;
    e.b = q.b;
    e.generationA = a.generation;
    e.generationB = b.generation;
    return e;
}

void PhysicsWorld::FindNewPairs() {
    // Only colliders that moved (or whose company changed) can have new neighbours. Two that both
    // moved meet once: the later one in this pass finds the earlier, which no longer waits (the
    // order pairs are made in does not matter; each side keeps its pairs by the other's id).
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        Slot& s = slots_[static_cast<std::size_t>(i)];
        if (!s.requery) continue;
        // Cleared before the search, because a slot that still has the flag is skipped by others
        // on the promise that it will search itself.
        s.requery = false;
        if (s.collider == nullptr || !s.filed) continue;
        // NewQuery() also sizes seen_, so it has to run before the next line. Marking the slot
        // itself keeps it from meeting itself.
        const std::uint32_t mark = NewQuery();
        seen_[static_cast<std::size_t>(i)] = mark;
        // Only the layers it meets can hold a pair.
        QueryLayers(matrix_.MaskOf(s.layer), s.filedBounds, [&](int j) {
            auto& seen = seen_[static_cast<std::size_t>(j)];
            if (seen == mark) return true;
            seen = mark;
            const Slot& other = slots_[static_cast<std::size_t>(j)];
            if (other.requery) return true;  // it looks for its pairs later in this pass
            // Compares the filed bounds and not the shapes: the pair is made early, and
            // FindContacts() decides whether the shapes really touch.
            if (b2TestOverlap(s.filedBounds, other.filedBounds)) AddPair(i, j);
            return true;
        });
    }
}

void PhysicsWorld::FindContacts(std::vector<Event>& events) {
    FindNewPairs();
    std::erase_if(order_, [&](const Registered& r) {
        const Slot& s = slots_[static_cast<std::size_t>(r.slot)];
        // A reused slot has another id, so the entry of its former collider goes and the new one's
        // stays.
        return s.collider == nullptr || s.id != r.id;
    });
    deadPairs_.clear();
    for (const Registered& r : order_) {
        for (int p : slots_[static_cast<std::size_t>(r.slot)].pairs) {
            Pair& q = pairs_[static_cast<std::size_t>(p)];
            if (q.a != r.slot) continue;  // met again from its first side
            const Slot& a = slots_[static_cast<std::size_t>(q.a)];
            const Slot& b = slots_[static_cast<std::size_t>(q.b)];
            // Layers, parents, shapes or bodies have changed somewhere since this pair was last
            // judged.
            if (q.filterEpoch != filterEpoch_) {
                q.meet = ShouldMeet(a, b);
                q.filterEpoch = filterEpoch_;
            }
            // A pair lives as long as the filed bounds meet, even while the shapes are apart, so
            // colliders grazing each other do not make and free pairs all the time.
            const bool keep = q.meet && a.filed && b.filed && b2TestOverlap(a.filedBounds, b.filedBounds);
            bool touching = false;
            if (keep) {
                // If neither side moved and the pair is not new, the last answer still holds and
                // the exact test is saved.
                touching = (q.fresh || a.moved || b.moved) ? ColliderShape::Overlap(*a.shape, a.xf, *b.shape, b.xf)
                                                           : q.touching;
            }
            q.fresh = false;
            q.touching = touching;
            if (touching) {
                // Each side is judged by what it has heard, not by the last step. The flags are
                // set in DeliverSide(), so a side whose enter never went out gets an enter again
                // and no exit.
                events.push_back(MakeEvent(p, q.heardA ? kStay : kEnter, q.heardB ? kStay : kEnter));
            } else if (q.heardA || q.heardB) {
                events.push_back(MakeEvent(p, q.heardA ? kExit : kNone, q.heardB ? kExit : kNone));
                q.heardA = q.heardB = false;
            }
            // Collected and freed after the loop, since unlinking would edit the list being
            // walked.
            if (!keep) deadPairs_.push_back(p);
        }
    }
    for (int p : deadPairs_) {
        const Pair& q = pairs_[static_cast<std::size_t>(p)];
        UnlinkPair(q.a, p);
        UnlinkPair(q.b, p);
        FreePair(p);
    }
    for (Slot& s : slots_) s.moved = false;
}

void PhysicsWorld::DeliverPending() {
    // While this is set, StepPhysics() refuses to run, SyncTransforms() tells its exits directly,
    // and RemoveSlot() sends waiting exits early.
    delivering_ = true;
    for (pendingNext_ = 0; pendingNext_ < pending_.size(); ++pendingNext_) {
        // Copies: a handler may remove colliders, which edits the events still waiting.
        DeliverSide(pending_[pendingNext_], true);
        DeliverSide(pending_[pendingNext_], false);
    }
    pending_.clear();
    pendingNext_ = 0;
    delivering_ = false;
}

bool PhysicsWorld::Valid(const Event& e) const {
    // A collider removed meanwhile has had its exits; what else it had waiting is void.
    return slots_[static_cast<std::size_t>(e.a)].generation == e.generationA &&
           slots_[static_cast<std::size_t>(e.b)].generation == e.generationB;
}

void PhysicsWorld::DeliverSide(const Event& waiting, bool sideA) {
    const Event e = waiting;
    const Kind kind = sideA ? e.toA : e.toB;
    if (kind == kNone || !Valid(e)) return;
    // Exits skip this test: their pair may have been freed already, as FindContacts() does before
    // delivery. An enter or a stay needs the very same pair, still touching, and marks the side as
    // told just before the call.
    if (kind != kExit) {
        Pair& q = pairs_[static_cast<std::size_t>(e.pair)];
        if (!q.alive || q.generation != e.pairGeneration || !q.touching) return;
        (sideA ? q.heardA : q.heardB) = true;
    }
    Tell(NoticeOf(e, sideA));
}

PhysicsWorld::Notice PhysicsWorld::NoticeOf(const Event& e, bool sideA) const {
    const Slot& receiver = slots_[static_cast<std::size_t>(sideA ? e.a : e.b)];
    const Slot& other = slots_[static_cast<std::size_t>(sideA ? e.b : e.a)];
    // Holds plain pointers, so it must be made while both slots are still in use.
    return {receiver.collider, receiver.rigidbody != nullptr ? &receiver.rigidbody->gameObject() : nullptr,
            sideA ? e.toA : e.toB, other.collider};
}

void PhysicsWorld::Resolve(const Event& e, std::vector<Notice>& out) const {
    if (e.toA != kNone) out.push_back(NoticeOf(e, true));
    if (e.toB != kNone) out.push_back(NoticeOf(e, false));
}

void PhysicsWorld::Tell(const Notice& n) {
    engine::GameObject& own = n.receiver->gameObject();
    Post(own, n.kind, *n.other);
    // A body above the collider hears of the contact as well, but an object that carries both is
    // told once.
    if (n.bodyObject != nullptr && n.bodyObject != &own) Post(*n.bodyObject, n.kind, *n.other);
}

void PhysicsWorld::Post(engine::GameObject& object, Kind kind, Collider2D& other) {
    world_.DeliverTrigger(object, static_cast<int>(kind), other);
}

// ----- queries -----

std::uint32_t PhysicsWorld::NewQuery() const {
    // Each query takes a fresh number and writes it into seen_ for every slot it visits, so
    // nothing needs clearing in between. New slots start at 0, which is never used as a number.
    if (seen_.size() < slots_.size()) seen_.resize(slots_.size(), 0);
    if (++query_ == 0) {  // wrapped: forget every old mark
        std::fill(seen_.begin(), seen_.end(), 0);
        query_ = 1;
    }
    return query_;
}

/// A ray of a query, in Box2D units: nothing to cast when `valid` is false.
struct PhysicsWorld::Ray {
    bool valid = false;
    engine::Vector2 origin, dir;  // world units, dir of unit length
    float distance = 0;           // world units, at most kLongestRay
    b2RayCastInput input{};
    bool segment = false;         // else only what holds the origin is hit
    // The box around the segment, for turning away far colliders before the exact tests.
    b2AABB reach{};
};

PhysicsWorld::Ray PhysicsWorld::MakeRay(engine::Vector2 origin, engine::Vector2 direction, float distance) {
    Ray ray;
    const float length = direction.magnitude();
    // An infinite distance is allowed and cut to kLongestRay; NaN, a negative distance or a
    // direction without length gives an invalid ray that hits nothing.
    if (!Finite(origin) || !std::isfinite(length) || !(length > 0) || std::isnan(distance) || distance < 0) return ray;
    ray.valid = true;
    ray.origin = origin;
    // Direction (3, 4) has length 5 and becomes (0.6, 0.8); with distance 10 the ray ends 6 and 8
    // units from its origin.
    ray.dir = direction / length;
    ray.distance = std::min(distance, kLongestRay);
    ray.input.p1 = ToBox2D(origin);
    ray.input.p2 = ToBox2D(origin + ray.dir * ray.distance);
    ray.input.maxFraction = 1.0f;
    // Below about a millionth of a metre there is no direction to cast along, as with distance 0,
    // and just the point test remains.
    ray.segment = b2DistanceSquared(ray.input.p1, ray.input.p2) > 1e-12f;
    ray.reach = {b2Min(ray.input.p1, ray.input.p2), b2Max(ray.input.p1, ray.input.p2)};
    return ray;
}

bool PhysicsWorld::RayMeets(const Ray& ray, std::uint32_t mask, int i, std::uint32_t mark, RaycastHit2D* hit) const {
    const Slot& s = slots_[static_cast<std::size_t>(i)];
    auto& seen = seen_[static_cast<std::size_t>(i)];
    if (seen == mark) return false;
    seen = mark;
    // The grids give candidates only, so the slot's own layer and bounds are tested here, and
    // colliders already marked destroyed are left out.
    if (!InMask(mask, s.layer) || !b2TestOverlap(ray.reach, s.bounds) || s.collider->destroyed()) return false;
    // Box2D's ray casts do not report a shape that holds the starting point, so that case is
    // tested first and gets a normal facing back along the ray.
    if (s.shape->Contains(s.xf, ray.input.p1)) {
        if (hit != nullptr) {
            hit->point = ray.origin;
            hit->normal = -ray.dir;
        }
        return true;
    }
    b2RayCastOutput out;
    if (!ray.segment || !s.shape->RayCast(s.xf, ray.input, out)) return false;
    if (hit != nullptr) {
        hit->fraction = out.fraction;
        // The fraction is of the whole ray: 0.25 of a ray 80 units long is a hit at 20.
        hit->distance = out.fraction * ray.distance;
        hit->point = ray.origin + ray.dir * hit->distance;
        hit->normal = {out.normal.x, out.normal.y};
    }
    return true;
}

void PhysicsWorld::CastRay(engine::Vector2 origin, engine::Vector2 direction, float distance, std::uint32_t mask) const {
    // A member buffer shared by the ray queries, so the result lasts until the next cast. It is
    // emptied before the ray is checked, and an invalid ray leaves it empty.
    std::vector<Found>& found = found_;
    found.clear();
    const Ray ray = MakeRay(origin, direction, distance);
    if (!ray.valid) return;
    const std::uint32_t mark = NewQuery();
    RayLayers(mask, ray.input.p1, ray.input.p2, [&](int i) {
        RaycastHit2D hit;
        if (!RayMeets(ray, mask, i, mark, &hit)) return true;
        const Slot& s = slots_[static_cast<std::size_t>(i)];
        hit.collider = s.collider;
        found.push_back({std::move(hit), s.id});
        return true;
    });
    std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
        // Equal fractions fall back to the id, so the order does not depend on how the grids were
        // walked.
        return x.hit.fraction != y.hit.fraction ? x.hit.fraction < y.hit.fraction : x.id < y.id;
    });
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(engine::Vector2 origin, engine::Vector2 direction, float distance,
                                                   std::uint32_t layerMask) const {
    std::vector<RaycastHit2D> hits;
    RaycastAll(origin, direction, distance, layerMask, hits);
    return hits;
}

void PhysicsWorld::RaycastAll(engine::Vector2 origin, engine::Vector2 direction, float distance,
                              std::uint32_t layerMask, std::vector<RaycastHit2D>& hits) const {
    CastRay(origin, direction, distance, layerMask);
    // The caller's list keeps its memory from call to call; old hits in it are dropped.
    hits.clear();
    for (Found& f : found_) hits.push_back(std::move(f.hit));
    found_.clear();  // the hits' handles are the caller's now
}

std::size_t PhysicsWorld::CountRayHits(engine::Vector2 origin, engine::Vector2 direction, float distance,
                                      std::uint32_t layerMask, std::size_t limit) const {
    const Ray ray = MakeRay(origin, direction, distance);
    // A limit of 0 must leave here: the visitor below counts first and compares afterwards, so it
    // would return 1.
    if (!ray.valid || limit == 0) return 0;
    const std::uint32_t mark = NewQuery();
    std::size_t count = 0;
    // How many, not which nor in what order: the walk stops at the limit.
    RayLayers(layerMask, ray.input.p1, ray.input.p2, [&](int i) {
        if (RayMeets(ray, layerMask, i, mark, nullptr)) ++count;
        return count < limit;
    });
    return count;
}

std::optional<RaycastHit2D> PhysicsWorld::Raycast(engine::Vector2 origin, engine::Vector2 direction, float distance,
                                                  std::uint32_t layerMask) const {
    CastRay(origin, direction, distance, layerMask);
    std::optional<RaycastHit2D> nearest;
    // CastRay() has sorted by distance, so the first entry is the nearest hit.
    if (!found_.empty()) nearest = std::move(found_.front().hit);
    found_.clear();
    return nearest;
}

Collider2D* PhysicsWorld::OverlapPoint(engine::Vector2 point, std::uint32_t layerMask) const {
    if (!Finite(point)) return nullptr;
    const b2Vec2 p = ToBox2D(point);
    const Slot* best = nullptr;
    const std::uint32_t mark = NewQuery();
    QueryLayers(layerMask, b2AABB{p, p}, [&](int i) {
        const Slot& s = slots_[static_cast<std::size_t>(i)];
        auto& seen = seen_[static_cast<std::size_t>(i)];
        if (seen == mark) return true;
        seen = mark;
        // Of several colliders at the point the one registered first wins. Comparing ids before
        // Contains() saves the exact test for those that could not win.
        if (InMask(layerMask, s.layer) && !s.collider->destroyed() && (best == nullptr || s.id < best->id) &&
            s.shape->Contains(s.xf, p)) {
            best = &s;
        }
        return true;
    });
    return best != nullptr ? best->collider : nullptr;
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(engine::Vector2 center, float radius,
                                                        std::uint32_t layerMask) const {
    std::vector<Collider2D*> out;
    if (!Finite(center) || !std::isfinite(radius) || radius < 0) return out;
    // Made around the origin and placed by `at`, so the centre is counted once. Radius 0 is
    // allowed and asks about the point alone.
    const ColliderShape circle = ColliderShape::Circle(b2Vec2_zero, radius / kScale);
    const b2Transform at(ToBox2D(center), b2Rot(0.0f));
    std::vector<const Slot*> found;
    const std::uint32_t mark = NewQuery();
    QueryLayers(layerMask, circle.Bounds(at), [&](int i) {
        const Slot& s = slots_[static_cast<std::size_t>(i)];
        auto& seen = seen_[static_cast<std::size_t>(i)];
        if (seen == mark) return true;
        seen = mark;
        if (InMask(layerMask, s.layer) && !s.collider->destroyed() && ColliderShape::Overlap(circle, at, *s.shape, s.xf)) {
            found.push_back(&s);
        }
        return true;
    });
    // Sorted by registration, because the grids hand out colliders in no promised order.
    std::sort(found.begin(), found.end(), [](const Slot* x, const Slot* y) { return x->id < y->id; });
    for (const Slot* s : found) out.push_back(s->collider);
    return out;
}

}  // namespace physics
