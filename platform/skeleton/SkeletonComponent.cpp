#include "platform/skeleton/SkeletonComponent.h"

#include "platform/engine/EffectsHold.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace skeleton {

bool SkeletonComponent::Initialize(bool overwrite) {
    if (instance_ && !overwrite) return true;
    std::shared_ptr<const SkeletonData> data = ResolveData();
    if (!data) {
        instance_.reset();
        return false;
    }
    if (instance_) {
        instance_->Reinit(data);
    } else {
        instance_ = std::make_unique<SkeletonInstance>(data);
        // The instance belongs to this component, so the listener never outlives what it points to.
        instance_->state().AddEventListener([this](const TrackEntry& entry, const Event& event) { Deliver(entry, event); });
    }
    instance_->SkipRequestedMesh();  // requested again below, once the figure is set up
    if (!initialSkinName.empty()) instance_->SetSkin(initialSkinName);
    instance_->SetColor({color.r, color.g, color.b, color.a});
    instance_->SetTimeScale(timeScale);
    if (!animationName.empty()) instance_->SetAnimation(0, animationName, loop);
    // Posed at once and meshed on request, so the first frame drawn already shows the figure as it starts.
    instance_->Advance(0);
    instance_->RequestMesh();
    return true;
}

bool SkeletonComponent::SetDataAsset(engine::AssetRef<SkeletonData> asset) {
    skeletonDataAsset = std::move(asset);
    return Initialize(true);
}

const SkeletonMesh* SkeletonComponent::drawnMesh() const {
    if (!instance_ || !gameObject().activeInHierarchy()) return nullptr;
    // A figure that advances itself is meshed when it is drawn: a headless frame draws nothing.
    if (meshStale_) {
        instance_->RebuildMesh();
        meshStale_ = false;
    }
    return &instance_->mesh();
}

int SkeletonComponent::AddEventListener(std::string eventName, EventHandler handler, engine::Component* owner) {
    Subscriber s;
    s.id = nextSubscriberId_++;
    s.eventName = std::move(eventName);
    s.handler = std::move(handler);
    s.owned = owner != nullptr;
    s.owner = owner;
    subscribers_.push_back(std::move(s));
    return subscribers_.back().id;
}

void SkeletonComponent::RemoveEventListener(int id) {
    std::erase_if(subscribers_, [id](const Subscriber& s) { return s.id == id; });
}

void SkeletonComponent::Awake() { Initialize(false); }

void SkeletonComponent::Update() {
    // A held world keeps the pose as it stands (its mesh too).
    if (!manualUpdate && instance_ && !engine::EffectsHold::IsHeld(world())) instance_->Advance(world().clock().deltaTime());
}

void SkeletonComponent::LateUpdate() {
    if (!manualUpdate && instance_ && !engine::EffectsHold::IsHeld(world())) meshStale_ = true;
}

std::shared_ptr<const SkeletonData> SkeletonComponent::ResolveData() {
    if (skeletonDataAsset.value || skeletonDataAsset.name.empty()) return skeletonDataAsset.value;
    skeletonDataAsset.value = world().assets().Get<SkeletonData>(skeletonDataAsset.name);
    if (!skeletonDataAsset.value) {
        spdlog::error("{}: no skeleton data '{}'; the figure stays empty", gameObject().name(), skeletonDataAsset.name);
    }
    return skeletonDataAsset.value;
}

void SkeletonComponent::Deliver(const TrackEntry& entry, const Event& event) {
    std::erase_if(subscribers_, [](const Subscriber& s) { return s.owned && !s.owner; });
    // Handlers may subscribe or unsubscribe: walk the ids present now and look each one up again.
    auto ids = deliveryScratch_.Borrow();
    for (const Subscriber& s : subscribers_) ids->push_back(s.id);
    for (int id : *ids) {
        auto it = std::find_if(subscribers_.begin(), subscribers_.end(), [id](const Subscriber& s) { return s.id == id; });
        if (it == subscribers_.end() || (it->owned && !it->owner)) continue;
        if (!it->eventName.empty() && it->eventName != event.name) continue;
        EventHandler handler = it->handler;  // a copy: the call may remove the subscription
        handler(entry, event);
    }
}

}  // namespace skeleton
