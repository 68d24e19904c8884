#pragma once

#include "platform/engine/ScratchPool.h"
#include "platform/engine/System.h"
#include "platform/engine/Vector2.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/SpatialGrid.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace physics {

class Collider2D;
class Rigidbody2D;

/// The 2D physics of a world: a frame stage (one step per frame) and a service that colliders,
/// rigid bodies and queries use (`world.service<PhysicsWorld>()`).
///
/// Distances are world units (pixels of the level); Box2D works in metres of kPixelsPerMeter.
/// A step: code-moved transforms reach bodies and colliders, Box2D steps once, bodies write
/// their transforms back, then trigger contacts are worked out and delivered.
///
/// Trigger contacts arise between two colliders, at least one a trigger, whose layers meet,
/// that do not move with the same body and whose objects are not one above the other, whatever
/// their bodies: two objects moved by code meet as well as a falling body and a wall. Enter comes in the step that finds the overlap, stay
/// in every later step while it lasts, exit in the step that finds it over, or at once when a
/// collider is disabled, deactivated or destroyed. Each step delivers in a fixed order: pairs
/// by the registration order of their colliders, the earlier collider's object first. An event
/// goes to the collider's object and, when it differs, to the object of its rigid body.
///
/// Queries see the colliders where the last step (or their registration) put them.
class PhysicsWorld final : public engine::System {
public:
    static constexpr float kPixelsPerMeter = 100.0f;
    static constexpr std::uint32_t kAllLayers = ~0u;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(engine::World& world, LayerMatrix matrix = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Makes the physics of `world`, with the layer matrix of "layers.json" when there is one
    /// (throws engine::DataError when it is wrong), and adds it as a frame stage and a service.
    static std::shared_ptr<PhysicsWorld> Install(engine::World& world);

    void StepPhysics(engine::World& world, float dt) override;
    /// Brings every collider and body to where its transform is now, without stepping.
    void SyncTransforms();

    /// World units per second squared; (0, -9.81 m/s²) at first.
    engine::Vector2 gravity() const;
    void setGravity(engine::Vector2 g);
    const LayerMatrix& layerMatrix() const { return matrix_; }
    void setLayerMatrix(LayerMatrix matrix);
    /// A mask of the named layers (names the world's layer table does not know add nothing).
    std::uint32_t LayerMask(const std::vector<std::string>& names) const;

    // Queries. Triggers are found too; the mask selects the colliders' layers.
    /// Every collider along the ray, nearest first; one that contains the origin is hit at
    /// distance 0. `direction` need not be of unit length; a zero direction finds nothing.
    std::vector<RaycastHit2D> RaycastAll(engine::Vector2 origin, engine::Vector2 direction,
                                         float distance = kInfinity, std::uint32_t layerMask = kAllLayers) const;
    /// The same into `hits` (emptied first), which keeps its room from call to call.
    void RaycastAll(engine::Vector2 origin, engine::Vector2 direction, float distance, std::uint32_t layerMask,
                    std::vector<RaycastHit2D>& hits) const;
    /// How many colliders RaycastAll would list, counting no further than `limit` (a caller that
    /// only asks "one or more than one?" passes 2 and skips the rest of a crowd). Stops at the
    /// limit and builds no hit records.
    std::size_t CountRayHits(engine::Vector2 origin, engine::Vector2 direction, float distance, std::uint32_t layerMask,
                             std::size_t limit) const;
    /// The nearest hit of RaycastAll.
    std::optional<RaycastHit2D> Raycast(engine::Vector2 origin, engine::Vector2 direction,
                                        float distance = kInfinity, std::uint32_t layerMask = kAllLayers) const;
    /// The earliest registered collider containing the point, or nullptr.
    Collider2D* OverlapPoint(engine::Vector2 point, std::uint32_t layerMask = kAllLayers) const;
    /// Every collider that touches the circle, in registration order.
    std::vector<Collider2D*> OverlapCircleAll(engine::Vector2 center, float radius,
                                              std::uint32_t layerMask = kAllLayers) const;

    std::size_t colliderCount() const { return slots_.size() - freeSlots_.size(); }
    /// Pairs of colliders overlapping now.
    std::size_t touchingCount() const;

    // Called by the components.
    void Add(Collider2D& collider);
    /// With exit contacts for whatever it touched.
    void Remove(Collider2D& collider);
    /// Silently: the collider is going away with its world.
    void Forget(Collider2D& collider);
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Forget(Rigidbody2D& body);
    Rigidbody2D* RigidbodyOf(const Collider2D& collider) const;

private:
    struct Slot {
        // What every pass and query reads first, together at the front.
        Collider2D* collider = nullptr;  // nullptr: a free slot
        std::uint32_t id = 0;            // registration order
        std::uint32_t generation = 0;    // bumped when the slot is freed
        bool filed = false;              // in the grid: it has a shape
        bool requery = false;            // to be looked at for new pairs at the next contact pass
        int layer = 0;
        bool trigger = false;
        bool moved = false;              // since the last contact pass
        const void* bodyKey = nullptr;   // colliders of one body never meet
        Rigidbody2D* rigidbody = nullptr;
        b2Transform xf{b2Vec2_zero, b2Rot(0.0f)};  // the collider's frame, metres
        std::unique_ptr<ColliderShape> shape;  // apart: most passes do not need it
        std::unique_ptr<ColliderShape> spareShape;  // the memory of an earlier shape, while there is none
        b2AABB bounds{};                 // of the shape
        b2AABB filedBounds{};            // the bounds widened by a margin, as the grid files them
        SpatialGrid::Range cells;
        int filedLayer = 0;              // the grid it is filed in (GridIndex of its layer then)
        engine::Vector2 scale{1, 1};
        const engine::Transform* parent = nullptr;  // to notice a new parent, maybe with a body
        b2Body* ownBody = nullptr;       // a solid collider without rigid body
        b2Fixture* fixture = nullptr;    // on ownBody or on the rigid body's body
        b2Transform fixtureFrame{b2Vec2_zero, b2Rot(0.0f)};  // in its rigid body's frame, when on one
        std::vector<int> pairs;          // its candidate pairs, by the other collider's id
    };
    /// Two colliders whose filed bounds overlap, and whether they touch.
    struct Pair {
        int a = -1, b = -1;              // slots; a registered first
        std::uint32_t generation = 0;    // bumped when the pair is freed
        bool alive = false;
        bool touching = false;
        bool heardA = false, heardB = false;  // the side was told of the contact's start
        bool fresh = true;               // not yet tested
        bool meet = false;               // ShouldMeet, as of filterEpoch
        std::uint32_t filterEpoch = ~0u;
    };
    enum Kind : std::uint8_t { kEnter = 0, kStay = 1, kExit = 2, kNone = 3 };
    /// What each side of a pair is to hear.
    struct Event {
        int pair = -1;
        std::uint32_t pairGeneration = 0;
        Kind toA = kNone, toB = kNone;
        int a = -1, b = -1;
        std::uint32_t generationA = 0, generationB = 0;
    };
    /// One side's event, resolved while both colliders are still known.
    struct Notice {
        Collider2D* receiver = nullptr;
        engine::GameObject* bodyObject = nullptr;  // of the receiver's rigid body, if any
        Kind kind = kNone;
        Collider2D* other = nullptr;
    };
    struct Registered {
        int slot;
        std::uint32_t id;
    };
    class ContactFilter;

    int AllocateSlot();
    void FreeSlot(int slot);
    void SyncBodyPoses();
    void SyncBodyState(float dt);
    void WriteBackBodies();
    void SyncSlot(int slot, std::vector<Event>& events);
    void UpdateProxy(int slot, std::vector<Event>& events);
    void BuildBodyParts(int slot);
    void DestroyBodyParts(int slot);
    void Reattach(int slot);
    void DetachAll(Rigidbody2D& body, std::vector<int>* detached);
    void ApplyMass(Rigidbody2D& body);
    Rigidbody2D* NearestBody(const Collider2D& collider) const;
    /// The cheap half of ShouldMeet: flags, layers, bodies.
    bool MayMeet(const Slot& a, const Slot& b) const;
    bool ShouldMeet(const Slot& a, const Slot& b) const;
    void AddPair(int a, int b);
    void LinkPair(int slot, int pair);
    void UnlinkPair(int slot, int pair);
    void FreePair(int pair);
    void DropPairs(int slot, std::vector<Event>& exits);
    Event MakeEvent(int pair, Kind toA, Kind toB) const;
    void FindNewPairs();
    void FindContacts(std::vector<Event>& events);
    void DeliverPending();
    void RemoveSlot(int slot, bool notify);
    bool Valid(const Event& e) const;
    Notice NoticeOf(const Event& e, bool sideA) const;
    void Resolve(const Event& e, std::vector<Notice>& out) const;
    void DeliverSide(const Event& e, bool sideA);
    void Tell(const Notice& n);
    void Post(engine::GameObject& object, Kind kind, Collider2D& other);
    /// A new query's mark for `seen_`: a slot whose mark it is has been met already.
    std::uint32_t NewQuery() const;
    struct Ray;
    static Ray MakeRay(engine::Vector2 origin, engine::Vector2 direction, float distance);
    /// Whether the ray meets slot i (once per query mark), with where when `hit` is given.
    bool RayMeets(const Ray& ray, std::uint32_t mask, int i, std::uint32_t mark, RaycastHit2D* hit) const;
    /// Every hit of the ray into found_, nearest first (then by registration).
    void CastRay(engine::Vector2 origin, engine::Vector2 direction, float distance, std::uint32_t mask) const;
    /// The grid of a layer: one a layer, and one more for layers outside 0..31, which nothing meets or asks for.
    static int GridIndex(int layer) { return layer >= 0 && layer < kLayerGrids ? layer : kLayerGrids; }
    /// Files or refiles a slot whose layer changed in the grid of its new layer.
    void Refile(int slot);
    /// Visits what the grids of the layers in `mask` hold in `box` (or along the segment from p1
    /// to p2); a visitor that returns false ends the whole walk.
    template <class Visit>
    void QueryLayers(std::uint32_t mask, const b2AABB& box, Visit&& visit) const;
    template <class Visit>
    void RayLayers(std::uint32_t mask, b2Vec2 p1, b2Vec2 p2, Visit&& visit) const;

    engine::World& world_;
    LayerMatrix matrix_;
    b2World box2d_;
    std::unique_ptr<ContactFilter> filter_;
    // Find the pairs that may touch and answer the queries, one grid a layer (cells of 64 world
    // units): a collider looks for neighbours only among the layers it meets, and a query only in
    // the layers of its mask, so a crowd on one layer is never walked by what it cannot meet.
    static constexpr int kLayerGrids = 32;
    std::vector<SpatialGrid> grids_;
    std::vector<Slot> slots_;
    std::vector<int> freeSlots_;
    std::vector<Registered> order_;  // by id: the delivery order; stale entries go at the next pass
    std::uint32_t nextId_ = 0;
    std::vector<Pair> pairs_;
    std::vector<int> freePairs_;
    std::vector<int> deadPairs_;     // scratch of the contact pass
    std::uint32_t filterEpoch_ = 0;  // bumped when anything that decides which pairs meet changes
    /// A hit with its collider's registration, to order hits at the same distance.
    struct Found {
        RaycastHit2D hit;
        std::uint32_t id = 0;
    };
    mutable std::vector<Found> found_;  // scratch of the queries
    mutable std::vector<std::uint32_t> seen_;  // per slot: the last query that met it
    mutable std::uint32_t query_ = 0;
    std::vector<Rigidbody2D*> bodies_;  // registration order

    // Delivery in progress: events not yet delivered, so that a collider removed meanwhile
    // gets its pending exits first.
    std::vector<Event> pending_;
    // Room for the exits and notices of a collider leaving; borrowed, since telling them runs
    // hooks that may remove another collider.
    engine::ScratchPool<Event> eventScratch_;
    engine::ScratchPool<Notice> noticeScratch_;
    std::size_t pendingNext_ = 0;
    bool delivering_ = false;
};

}  // namespace physics
