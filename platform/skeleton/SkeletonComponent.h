#pragma once

#include "platform/engine/Assets.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/ScratchPool.h"
#include "platform/skeleton/Event.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonInstance.h"
#include "platform/skeleton/SkeletonMesh.h"
#include "platform/skeleton/TrackEntry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace skeleton {

/// An animated figure carried by a scene object: the skeleton data it is built from, the state it starts in, and
/// the SkeletonInstance that plays it. SkeletonAnimation draws it in the world, SkeletonGraphic on a canvas.
///
/// The figure is built in Awake from the fields, so other components can read its tracks in their Start. Unless
/// `manualUpdate` is set, it advances on the game clock in Update and rebuilds its mesh in LateUpdate; with
/// `manualUpdate` an outside owner calls instance()->Advance(dt) and instance()->RebuildMesh() itself.
class SkeletonComponent : public engine::Component {
public:
    using EventHandler = std::function<void(const TrackEntry& entry, const Event& event)>;

    /// The skeleton, skins and animations of the figure, by asset name.
    engine::AssetRef<SkeletonData> skeletonDataAsset;
    /// Skin the figure starts with; empty keeps the data's "default".
    std::string initialSkinName;
    /// Animation started on track 0 when the figure is built; empty starts none.
    std::string animationName;
    /// Whether that animation loops.
    bool loop = true;
    /// Speed the figure's tracks start at (1 normal, 0 frozen).
    float timeScale = 1;
    /// Tint the figure starts with; from then on the tint lives in the instance.
    engine::Color color;
    /// Someone else advances the figure and rebuilds its mesh; the component leaves it alone.
    bool manualUpdate = false;
    /// White laid over the drawn figure, 0 (none) to 1 (a white silhouette): a hit's flash. Drawing only; the
    /// mesh and its tint stay as they are.
    float flash = 0;

    /// Builds the figure from the fields. An existing figure is rebuilt only with `overwrite` (event subscribers
    /// stay either way). Without data (no name, or an asset that does not load, logged) the figure is removed.
    /// Returns whether there is a figure afterwards.
    bool Initialize(bool overwrite);
    /// Takes other data and rebuilds the figure from it.
    bool SetDataAsset(engine::AssetRef<SkeletonData> asset);

    /// The figure, or null when there is no data.
    SkeletonInstance* instance() { return instance_.get(); }
    const SkeletonInstance* instance() const { return instance_.get(); }
    /// What to draw now: the mesh in the object's own space (map it with transform()), or null when the figure is
    /// missing or its object inactive. The colours already carry the tint.
    const SkeletonMesh* drawnMesh() const;

    /// Calls handler for every event the figure's animations fire, or only those named eventName when it is not
    /// empty. With an owner, the subscription ends when the owner is destroyed. Returns an id for
    /// RemoveEventListener.
    int AddEventListener(std::string eventName, EventHandler handler, engine::Component* owner = nullptr);
    void RemoveEventListener(int id);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    /// Registers the fields every kind of figure shares.
    template <class T>
    static void DescribeFigure(engine::ClassBuilder<T>& b) {
        b.field("skeletonDataAsset", &SkeletonComponent::skeletonDataAsset)
            .field("initialSkinName", &SkeletonComponent::initialSkinName)
            .field("animationName", &SkeletonComponent::animationName)
            .field("loop", &SkeletonComponent::loop)
            .field("timeScale", &SkeletonComponent::timeScale)
            .field("color", &SkeletonComponent::color)
            .field("manualUpdate", &SkeletonComponent::manualUpdate);
    }

private:
    struct Subscriber {
        int id = 0;
        std::string eventName;
        EventHandler handler;
        /// Set when the subscription belongs to a component.
        bool owned = false;
        engine::Ref<engine::Component> owner;
    };

    std::shared_ptr<const SkeletonData> ResolveData();
    void Deliver(const TrackEntry& entry, const Event& event);

    std::unique_ptr<SkeletonInstance> instance_;
    /// The pose moved since the mesh was built (self-advancing figures mesh on demand).
    mutable bool meshStale_ = false;
    std::vector<Subscriber> subscribers_;
    engine::ScratchPool<int> deliveryScratch_;  // the ids a delivery walks; handlers may deliver again
    int nextSubscriberId_ = 1;
};

}  // namespace skeleton
