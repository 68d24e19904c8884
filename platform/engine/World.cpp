/*
 * Owns the game's objects and takes them through their lives frame by frame. Objects are built or
 * reused from descriptions, given their fields, and only then switched on, which leads to Awake,
 * OnEnable and a queued Start. Destroying only marks and queues: the hooks run and memory goes in
 * Flush, at the end of a frame or inside a scene load, so raw pointers in the update, start and
 * tag lists stay valid until RemoveDestroyed purges them. Lifecycle flags change before their hook
 * is called, because hooks may call back into the world.
 */
#include "platform/engine/World.h"

#include "platform/engine/Assert.h"
#include "platform/engine/DataError.h"
#include "platform/engine/TreeLoader.h"
#include "platform/engine/JsonText.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <typeindex>

namespace engine {

namespace {

// A component attached without class info counts as order 0.
int OrderOf(const Component* c) { return c->classInfo() != nullptr ? c->classInfo()->executionOrder : 0; }

/// Inserts by execution order, then creation order (new components are the newest).
void InsertOrdered(std::vector<Component*>& list, Component* c) {
    const int order = OrderOf(c);
    // Steps back only past strictly greater orders, so equals stay in order of arrival: a new 0
    // put into {-5, 0, 0, 10} lands after both zeros and before the 10.
    auto pos = list.end();
    while (pos != list.begin() && OrderOf(*(pos - 1)) > order) --pos;
    list.insert(pos, c);
}

/// "Name(Clone)" into `out`, keeping its room.
void CloneName(std::string& out, std::string_view templateName) {
    // The suffix is 7 characters, so one reservation covers the whole name, and none is needed
    // when a reused name already has the room.
    out.reserve(templateName.size() + 7);
    out.assign(templateName).append("(Clone)");
}

}  // namespace

World::World(std::shared_ptr<const Registry> registry, DataFiles files, std::uint64_t seed)
    : registry_(std::move(registry)),
      files_(std::move(files)),
      templates_(files_, *registry_, assets_, layers_),
      random_(seed) {
    // Without layers.json the table stays as default-built.
    if (auto text = files_.Read("layers.json")) layers_ = LayerTable::FromJson(*text, "layers.json");
}

World::~World() {
    // Components may hold handles to each other: take the objects down without running hooks.
    objects_.clear();
    spares_.clear();
}

std::optional<std::string> World::LoadText(const std::string& name) const {
    // The .txt file wins when both exist.
    if (auto t = files_.Read("text/" + name + ".txt")) return t;
    return files_.Read("text/" + name + ".ini");
}

// ----- objects -----

GameObject& World::NewObject(std::string name) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    // Indexes only grow and are not reused, so appending keeps both objects_ and the tag list
    // sorted by creation; Retag's binary search depends on that.
    o.creationIndex_ = nextObjectIndex_++;
    tagged_[o.tag_].push_back(&o);  // the newest: creation order holds
    return o;
}

GameObject& World::NewObject(std::unique_ptr<GameObject> spare, std::string_view templateName) {
    GameObject* o = spare.get();
    // Made anew in its own memory; only the component list and the name's room are carried over.
    std::vector<std::unique_ptr<Component>> components = std::move(o->components_);
    // The name and the components must be moved out before the object is destroyed, or they would
    // go with it.
    std::string name = std::move(o->name_);
    CloneName(name, templateName);
    std::destroy_at(o);
    try {
        std::construct_at(o, *this, std::move(name));
    } catch (...) {
        ::operator delete(static_cast<void*>(spare.release()));
        // The old object is already destroyed and no new one stands in its place, so the pointer
        // was released and the raw memory freed without running a destructor a second time.
        throw;
    }
    o->components_ = std::move(components);
    objects_.push_back(std::move(spare));
    o->creationIndex_ = nextObjectIndex_++;
    tagged_[o->tag_].push_back(o);  // the newest, as any new object
    return *o;
}

std::size_t World::spareCount() const {
    std::size_t n = 0;
    for (const auto& [desc, list] : spares_) n += list.size();
    return n;
}

// The newest spare leaves the store whether or not it passes the class check. On a mismatch it is
// freed here and the caller builds a fresh object.
std::unique_ptr<GameObject> World::TakeSpare(const ObjectDesc& desc) {
    auto it = spares_.find(&desc);
    if (it == spares_.end() || it->second.empty()) return nullptr;
    std::unique_ptr<GameObject> spare = std::move(it->second.back());
    it->second.pop_back();
    // A template forgotten by the library may leave its memory to another one: check the classes.
    const auto& components = spare->components_;
    bool same = components.size() == desc.components.size();
    for (std::size_t i = 0; same && i < components.size(); ++i) {
        const Component& c = *components[i];
        // typeid on the reference gives the component's actual class, which must match the
        // description at the same position, not merely somewhere in the list.
        same = std::type_index(typeid(c)) == desc.components[i].cls->type;
    }
    return same ? std::move(spare) : nullptr;
}

void World::KeepSpare(std::unique_ptr<GameObject>& object) {
    // madeFrom_ is set only by Instantiate for templates without children, so scene objects and
    // trees leave here at once.
    const ObjectDesc* desc = object->madeFrom_;
    if (desc == nullptr) return;
    auto& components = object->components_;
    if (components.size() != desc->components.size()) return;  // a component came or went
    for (std::size_t i = 0; i < components.size(); ++i) {
        // Same classes in the same order, each able to be made anew; Rebuild pairs components with
        // their descriptions by position.
        if (components[i]->info_ != desc->components[i].cls || !components[i]->info_->renew) return;
    }
    try {
        auto& list = spares_[desc];
        if (list.size() >= kSparesPerTemplate) return;
        // Room is made before the components are touched, so the push_back below has no need to
        // allocate once they have been renewed.
        list.reserve(kSparesPerTemplate);
        for (auto& c : components) {
            const ClassInfo& info = *c->info_;
            // The pointer is released before the call, since renew takes over the memory. If it
            // throws, this slot is already null and nothing is freed twice.
            Component* fresh = info.renew(c.release());  // frees it when it throws
            fresh->ForgetPlace();
            c.reset(fresh);
        }
        // A spare carries no template mark until Instantiate sets it again.
        object->madeFrom_ = nullptr;
        list.push_back(std::move(object));
    } catch (...) {
        // Not kept: it goes as any other object (a component that could not be made anew is gone).
    }
}

void World::Retag(GameObject& object, std::string tag) {
    if (tag == object.tag_) return;
    if (auto it = tagged_.find(object.tag_); it != tagged_.end()) {
        auto& list = it->second;
        // Usually the newest of its old tag (an object being built).
        if (!list.empty() && list.back() == &object) {
            list.pop_back();
        } else {
            list.erase(std::remove(list.begin(), list.end(), &object), list.end());
        }
    }
    auto& list = tagged_[tag];
    // Finds the first object created later than this one and inserts before it: with indexes 2, 5
    // and 9 in the list, object 7 goes between 5 and 9. Searches by tag therefore keep creation
    // order even after a tag changes late.
    auto at = std::upper_bound(list.begin(), list.end(), object.creationIndex_,
                               [](std::uint64_t index, const GameObject* o) { return index < o->creationIndex_; });
    list.insert(at, &object);
    // Assigned last, because the old tag was needed above to find the list the object leaves.
    object.tag_ = std::move(tag);
}

void World::Attach(GameObject& object, std::unique_ptr<Component> component, const ClassInfo* info) {
    Component* c = component.get();
    HOLDOUT_ASSERT(c != nullptr, "a component is attached");
    object.components_.push_back(std::move(component));
    Join(object, *c, info);
}

void World::Join(GameObject& object, Component& c, const ClassInfo* info) {
    HOLDOUT_ASSERT(c.object_ == nullptr, "a component is attached once, to one object");
    // Joining needs a component without an owner. New ones have none, and kept ones have had
    // ForgetPlace called on them, so the same path serves Attach and Rebuild.
    c.object_ = &object;
    if (info != nullptr) {
        c.info_ = info;
        // Added to the hooks the component already has, not put in their place.
        c.hooks_ |= info->hooks;
    }
    c.order_ = nextComponentIndex_++;
    c.BindHandle(handles_);
    object.ForgetLookups();
    if (!object.building_) TouchLayout();  // a canvas or an element may have come
    // The update lists are not touched here because a phase may be walking them;
    // MergeNewComponents moves the component over between phases.
    if (c.hooks_ & (kHookUpdate | kHookLateUpdate)) newComponents_.push_back(&c);
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    GameObject& o = NewObject(std::move(name));
    if (parent != nullptr) o.transform_.SetParent(parent, false);
    // While building_ is set, NotifyEnabled ignores the object's components, so it is cleared only
    // once the object has its parent.
    o.building_ = false;
    o.RefreshActiveInHierarchy(true);
    return o;
}

GameObject& World::Build(const ObjectDesc& desc, Transform* parent, std::vector<Built>& built) {
    return Build(desc, parent, built, desc.name);
}

void World::Place(GameObject& o, const ObjectDesc& desc, Transform* parent) {
    // Goes through Retag, not a plain assignment, since NewObject has already listed the object
    // under its first tag.
    Retag(o, desc.tag);
    o.layer_ = desc.layer;
    o.activeSelf_ = desc.active;
    o.transform_.setLocalPosition(desc.position);
    o.transform_.setLocalRotation(desc.rotation);
    o.transform_.setLocalScale(desc.scale);
    if (parent != nullptr) o.transform_.SetParent(parent, false);
}

GameObject& World::Rebuild(std::unique_ptr<GameObject> spare, const ObjectDesc& desc, Transform* parent,
                           std::vector<Built>& built, std::string_view templateName) {
    HOLDOUT_ASSERT(desc.children.empty(), "only copies of templates without children are kept");
    GameObject& o = NewObject(std::move(spare), templateName);
    Place(o, desc, parent);
    // Does what Build does with new components: the enabled flag first, then Join in the
    // description's order, so creation indexes come out in the same sequence as for a freshly
    // built copy.
    for (std::size_t i = 0; i < desc.components.size(); ++i) {
        Component& c = *o.components_[i];
        c.enabled_ = desc.components[i].enabled;
        Join(o, c, desc.components[i].cls);
    }
    built.emplace_back(&desc, &o);
    return o;
}

GameObject& World::Build(const ObjectDesc& desc, Transform* parent, std::vector<Built>& built, std::string name) {
    GameObject& o = NewObject(std::move(name));
    Place(o, desc, parent);
    o.components_.reserve(desc.components.size());
    for (const ComponentDesc& cd : desc.components) {
        auto c = cd.cls->create();
        c->enabled_ = cd.enabled;
        Attach(o, std::move(c), cd.cls);
    }
    // A parent is recorded before its children, so fields are later applied from the root
    // downwards.
    built.emplace_back(&desc, &o);
    // Children take the names in their own descriptions; only the object passed in with an
    // explicit name gets the "(Clone)" form.
    for (const ObjectDesc& child : desc.children) Build(child, &o.transform_, built);
    return o;
}

// Needs the whole tree to be built and not yet activated. Every object a field might refer to then
// exists, and no Awake has added or removed components, so component i still belongs to
// description i. sceneRoots is null for a template copy, which has no scene of its own to look in.
void World::ApplyFields(const std::vector<Built>& built, const std::vector<GameObject*>* sceneRoots) {
    for (const auto& [desc, obj] : built) {
        ApplyContext ctx{obj, sceneRoots};
        for (std::size_t i = 0; i < desc->components.size(); ++i) {
            Component& c = *obj->components_[i];
            for (const auto& apply : desc->components[i].fields) apply(c, ctx);
        }
    }
}

void World::Activate(GameObject& root) {
    auto stack = objectScratch_.Borrow();
    stack->push_back(&root);
    while (!stack->empty()) {
        GameObject* o = stack->back();
        stack->pop_back();
        // Cleared across the whole tree before the root is refreshed, so a hook that runs early
        // does not meet a child still marked as being built.
        o->building_ = false;
        for (Transform* child : o->transform_.children()) stack->push_back(&child->gameObject());
    }
    root.RefreshActiveInHierarchy(true);
}

GameObject& World::Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    auto built = builtScratch_.Borrow();
    const ObjectDesc& desc = t.root();
    GameObject* made = nullptr;
    // Both branches leave the same state behind: placed, joined and recorded in built, but not yet
    // active.
    if (std::unique_ptr<GameObject> spare = TakeSpare(desc)) {
        made = &Rebuild(std::move(spare), desc, parent, *built, t.name());
    } else {
        std::string name;
        CloneName(name, t.name());
        made = &Build(desc, parent, *built, std::move(name));
    }
    GameObject& root = *made;
    // Marks the copy as a candidate for KeepSpare. The key is the description's address, so
    // TakeSpare finds it only for this same template root.
    if (desc.children.empty()) root.madeFrom_ = &desc;
    // The world pose is set after parenting, so it holds whatever the parent's pose is, and before
    // activation, so Awake already sees it.
    root.transform_.setPosition(position);
    root.transform_.setRotation(rotation);
    ApplyFields(*built, nullptr);
    Activate(root);
    return root;
}

void World::Awaken(GameObject& object) {
    // Awake may add components: index, do not iterate.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->destroyed_ || object.destroyed_ || !object.activeInHierarchy_) continue;
        // Awake comes once in a component's life, even when it is disabled; OnEnable and Start
        // wait for enabled_.
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        // Checked again because Awake may have destroyed the component or its object, or switched
        // the object off.
        if (c->destroyed_ || object.destroyed_ || !object.activeInHierarchy_) continue;
        if (c->enabled_ && !c->enabledCalled_) {
            c->enabledCalled_ = true;
            c->OnEnable();
        }
        // Start is only queued here. queuedStart_ keeps a component that is switched off and on
        // before the next pass from being listed twice.
        if (c->enabled_ && !c->started_ && !c->queuedStart_) {
            c->queuedStart_ = true;
            pendingStart_.push_back(c);
        }
    }
}

void World::Deactivate(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        // Only components that had OnEnable get OnDisable, which keeps the two in pairs. awoken_
        // and started_ stay set, so switching the object on again repeats OnEnable alone.
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
}

void World::NotifyEnabled(Component& c, bool enabled) {
    GameObject& o = *c.object_;
    // Before Awake a change of the flag needs no hook: Awaken reads enabled_ when the object comes
    // alive.
    if (o.building_ || o.destroyed_ || !o.activeInHierarchy_ || !c.awoken_) return;
    if (enabled && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.OnEnable();
        if (!c.started_ && !c.queuedStart_) {
            c.queuedStart_ = true;
            pendingStart_.push_back(&c);
        }
    } else if (!enabled && c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
}

void World::DeliverTrigger(GameObject& object, int kind, Component& other) {
    if (object.destroyed_ || !object.activeInHierarchy_) return;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->destroyed_ || !(c->hooks_ & kHookTrigger) || !c->awoken_) continue;
        // Repeated inside the loop because the previous component's hook may have destroyed or
        // deactivated this object.
        if (object.destroyed_ || !object.activeInHierarchy_) return;
        // An exit may come from a collider being destroyed (its memory lasts until the flush ends):
        // the survivors must hear that the contact is over. Nothing else reaches a dead collider.
        if (kind != 2 && !other.alive()) return;
        switch (kind) {
            case 0: c->OnTriggerEnter2D(other); break;
            case 1: c->OnTriggerStay2D(other); break;
            default: c->OnTriggerExit2D(other); break;
        }
    }
}

void World::MarkDestroyed(GameObject& object) {
    auto stack = objectScratch_.Borrow();
    stack->push_back(&object);
    while (!stack->empty()) {
        GameObject* o = stack->back();
        stack->pop_back();
        // An object destroyed earlier has already marked what was under it then.
        if (o->destroyed_) continue;
        o->destroyed_ = true;
        o->ForgetLookups();
        // Killing the handle makes weak references read none at once, while the memory stays for
        // the hooks still to run.
        handles_.Kill(o->handleId());
        for (auto& c : o->components_) {
            if (!c->destroyed_) {
                c->destroyed_ = true;
                handles_.Kill(c->handleId());
            }
        }
        for (Transform* child : o->transform_.children()) stack->push_back(&child->gameObject());
    }
}

void World::Destroy(GameObject* object) {
    if (object == nullptr || object->destroyed_) return;
    MarkDestroyed(*object);
    // Only the top object is queued; Flush walks down to the children itself.
    destroyQueue_.push_back(object);
    anyDestroyed_ = true;
}

void World::Destroy(Component* component) {
    if (component == nullptr || component->destroyed_) return;
    component->destroyed_ = true;
    component->object_->ForgetLookups();
    TouchLayout();
    handles_.Kill(component->handleId());
    anyDestroyed_ = true;
    componentQueue_.push_back(component);  // its hooks run at the flush; its object stays
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object.transform_.root()->gameObject();
    // The mark goes on the root because a scene load tests only objects without a parent.
    root->keepOnLoad_ = true;
}

GameObject* World::Find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (!o->destroyed_ && o->activeInHierarchy_ && o->name_ == name) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    FindGameObjectsWithTag(tag, out);
    return out;
}

void World::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    out.clear();
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) return;
    for (GameObject* o : it->second) {
        // The tag index still lists destroyed objects until RemoveDestroyed, and inactive ones
        // throughout, so both are filtered here.
        if (!o->destroyed_ && o->activeInHierarchy_) out.push_back(o);
    }
}

int World::CountObjectsWithTag(std::string_view tag) const {
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) return 0;
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                          [](const GameObject* o) { return !o->destroyed_ && o->activeInHierarchy_; }));
}

int World::CountObjectsNamed(std::string_view name) const {
    int n = 0;
    for (const auto& o : objects_) {
        if (!o->destroyed_ && o->name_ == name) ++n;
    }
    return n;
}

std::vector<GameObject*> World::objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_) {
        if (!o->destroyed_) out.push_back(o.get());
    }
    return out;
}

// ----- the frame -----

void World::RunStarts() {
    // Starts may create objects whose components start in the same pass.
    for (int pass = 0; pass < 16 && !pendingStart_.empty(); ++pass) {
        // The queue is swapped out so that Start may add to it. In a chain of 20 objects, each
        // created by the Start of the one before, 16 start in this frame, one a pass, and the
        // other 4 in the next.
        auto batch = componentScratch_.Borrow();
        batch->swap(pendingStart_);
        for (Component* c : *batch) {
            // Cleared before the checks, so a component skipped for being inactive can be queued
            // again later.
            c->queuedStart_ = false;
            if (c->destroyed_ || c->started_) continue;
            if (!c->isActiveAndEnabled()) continue;  // queued again when enabled
            c->started_ = true;
            c->Start();
        }
    }
}

void World::MergeNewComponents() {
    for (Component* c : newComponents_) {
        if (c->destroyed_) continue;
        // A component with both hooks joins both lists.
        if (c->hooks_ & kHookUpdate) InsertOrdered(updaters_, c);
        if (c->hooks_ & kHookLateUpdate) InsertOrdered(lateUpdaters_, c);
    }
    newComponents_.clear();
}

void World::RunPhase(std::vector<Component*>& list, void (Component::*hook)()) {
    // The list does not change during the phase: new components wait in newComponents_.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // One created during Update is in the lists by LateUpdate but has not had Start, so it is
        // skipped and gets its first hooks in the next frame.
        if (c->destroyed_ || !c->started_ || !c->enabled_ || !c->object_->activeInHierarchy_) continue;
        (c->*hook)();
    }
}

void World::Frame(float measuredSeconds) {
    clock_.BeginFrame(measuredSeconds);
    for (auto& s : systems_) s->PollInput(*this);
    for (auto& s : systems_) s->StepPhysics(*this, clock_.deltaTime());
    // After physics, so objects made by trigger hooks get Start and their first Update in this
    // same frame.
    RunStarts();
    MergeNewComponents();
    RunPhase(updaters_, &Component::Update);
    scheduler_.RunDue(clock_.time());
    // Takes in components made by Update and by the delayed calls, before LateUpdate walks its
    // list.
    MergeNewComponents();
    RunPhase(lateUpdaters_, &Component::LateUpdate);
    for (auto& s : systems_) s->Draw(*this);
    Flush();
}

void World::Flush() {
    // Destruction hooks may destroy more: loop until quiet.
    while (!destroyQueue_.empty() || !componentQueue_.empty()) {
        // The queues keep growing while their batch runs: each is swapped for borrowed room.
        auto single = componentScratch_.Borrow();
        single->swap(componentQueue_);
        for (Component* c : *single) {
            // OnDisable comes before OnDestroy, and each only if its counterpart was called: a
            // component that never had Awake goes silently.
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            // destroyHooked_ prevents a second OnDestroy when a component was destroyed on its own
            // and its object is destroyed too, or when a child was queued apart from its parent.
            if (c->awoken_ && !c->destroyHooked_) {
                c->destroyHooked_ = true;
                c->OnDestroy();
            }
        }
        auto batch = objectScratch_.Borrow();
        batch->swap(destroyQueue_);
        for (GameObject* root : *batch) {
            auto stack = objectScratch_.Borrow();
            stack->push_back(root);
            while (!stack->empty()) {
                GameObject* o = stack->back();
                stack->pop_back();
                for (std::size_t i = 0; i < o->components_.size(); ++i) {
                    Component* c = o->components_[i].get();
                    if (c->enabledCalled_) {
                        c->enabledCalled_ = false;
                        c->OnDisable();
                    }
                    if (c->awoken_ && !c->destroyHooked_) {
                        c->destroyHooked_ = true;
                        c->OnDestroy();
                    }
                }
                const auto& children = o->transform_.children();
                // Pushed in reverse so they pop in sibling order: children A, B, C go on as C, B,
                // A, and A with everything under it is handled first.
                for (auto it = children.rbegin(); it != children.rend(); ++it) stack->push_back(&(*it)->gameObject());
            }
            // A living parent must not keep a child that is about to be freed.
            root->transform_.DetachFromParent();
        }
    }
    // Only once both queues are empty, so no hook runs after objects start to be freed.
    if (anyDestroyed_) RemoveDestroyed();
    MergeNewComponents();
    if (requestedScene_) {
        // A copy, because DoSceneLoad clears requestedScene_ while it still uses the name.
        // Clearing the request first also means a load that throws is not tried again in the next
        // frame.
        const std::string name = *requestedScene_;
        requestedScene_.reset();
        DoSceneLoad(name);
    }
}

void World::RemoveDestroyed() {
    anyDestroyed_ = false;
    auto dead = [](const Component* c) { return c->destroyed_; };
    // The raw pointer lists are purged first, while the destroyed_ flags they test can still be
    // read.
    updaters_.erase(std::remove_if(updaters_.begin(), updaters_.end(), dead), updaters_.end());
    lateUpdaters_.erase(std::remove_if(lateUpdaters_.begin(), lateUpdaters_.end(), dead), lateUpdaters_.end());
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), dead), pendingStart_.end());
    newComponents_.erase(std::remove_if(newComponents_.begin(), newComponents_.end(), dead), newComponents_.end());
    auto doomedLease = doomedScratch_.Borrow();
    std::vector<std::unique_ptr<GameObject>>& doomed = *doomedLease;
    std::size_t keep = 0;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        auto& o = objects_[i];
        if (o->destroyed_) {
            doomed.push_back(std::move(o));
            continue;
        }
        // Single components destroyed on a living object.
        auto& comps = o->components_;
        for (auto it = comps.begin(); it != comps.end();) {
            if ((*it)->destroyed_) {
                // Pending calls and the handle are given up before erase frees the component.
                scheduler_.Forget(**it);
                handles_.Release((*it)->handleId());
                it = comps.erase(it);
            } else {
                ++it;
            }
        }
        // Closes the gaps in place and keeps creation order: for A, dead B, C, the A stays in slot
        // 0, C moves to slot 1 and the size becomes 2. Where nothing died earlier, the pointer is
        // moved onto itself, which unique_ptr allows.
        objects_[keep++] = std::move(o);
    }
    objects_.resize(keep);
    if (!doomed.empty()) {
        // The tag lists hold plain pointers, so they must be cleaned before doomed is emptied.
        for (auto& [tag, list] : tagged_) std::erase_if(list, [](const GameObject* o) { return o->destroyed_; });
    }
    for (auto& o : doomed) {
        for (auto& c : o->components_) {
            scheduler_.Forget(*c);
            handles_.Release(c->handleId());
        }
        // Children are separate entries of `doomed`; unlink so no one walks freed memory.
        for (const Transform* child : o->transform_.children_) {
            HOLDOUT_ASSERT(child->gameObject().destroyed_, "the children of a destroyed object go with it");
        }
        o->transform_.children_.clear();
        o->transform_.parent_ = nullptr;
        handles_.Release(o->handleId());
    }
    // After the unlinking and the release of handles, so a spare goes into the store with no ties
    // to the old object. A kept one leaves a null behind, and clear() frees the rest.
    for (auto& o : doomed) KeepSpare(o);
    doomed.clear();
}

// ----- scenes -----

void World::LoadSceneList() {
    const std::string file = "scenes/scenes.json";
    auto text = files_.Read(file);
    if (!text) throw DataError(file, "", "missing list of scenes");
    nlohmann::json j = JsonText::ParseData(*text, file);
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        throw DataError(file, "/scenes", "expected a list of scene names");
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < j["scenes"].size(); ++i) {
        if (!j["scenes"][i].is_string()) throw DataError(file, "/scenes/" + std::to_string(i), "expected a scene name");
        names.push_back(j["scenes"][i].get<std::string>());
    }
    // Replaced only when the whole file has been checked, so a faulty entry leaves the old list in
    // force.
    sceneList_ = std::move(names);
}

// A later request in the same frame replaces an earlier one.
void World::LoadScene(const std::string& name) { requestedScene_ = name; }

void World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(sceneList_.size())) {
        // A bad index is logged and leaves any earlier request standing.
        spdlog::error("no scene at build position {}", buildIndex);
        return;
    }
    requestedScene_ = sceneList_[static_cast<std::size_t>(buildIndex)];
}

int World::activeSceneIndex() const {
    for (std::size_t i = 0; i < sceneList_.size(); ++i) {
        // The first match counts; a scene loaded by a name outside the list gives -1.
        if (sceneList_[i] == activeScene_) return static_cast<int>(i);
    }
    return -1;
}

void World::OnSceneLoaded(Component& owner, std::function<void(const std::string&)> callback) {
    // The owner is held as a Ref, which reads as none once the owner is destroyed; that is how the
    // listener is dropped.
    sceneLoaded_.push_back({Ref<Component>(&owner), std::move(callback)});
}

void World::LoadSceneNow(const std::string& name) { DoSceneLoad(name); }

void World::DoSceneLoad(const std::string& name) {
    const std::string file = "scenes/" + name + ".json";
    auto text = files_.Read(file);
    if (!text) throw DataError(file, "", "missing scene '" + name + "'");
    std::shared_ptr<const std::vector<ObjectDesc>> roots;
    // The file's text is compared, not just its name, so a changed scene file is parsed again.
    if (auto read = readScenes_.find(file); read != readScenes_.end() && read->second.text == *text) {
        roots = read->second.roots;
    } else {
        // Read before anything is torn down, so a broken scene leaves the old one running.
        TreeLoader loader(file, *registry_, &templates_, &assets_, layers_);
        roots = std::make_shared<const std::vector<ObjectDesc>>(loader.LoadScene(*text));
        readScenes_[file] = ReadScene{*text, roots};
    }

    loadingScene_ = name;
    for (auto& s : systems_) s->SceneUnloading(*this);
    loadingScene_.clear();
    for (const auto& o : objects_) {
        // Roots are enough, since Destroy marks everything below them. objects_ itself does not
        // change until Flush, so the loop may go on walking it.
        if (!o->destroyed_ && o->transform_.parent() == nullptr && !o->keepOnLoad_) Destroy(o.get());
    }
    requestedScene_.reset();
    Flush();  // runs the destruction hooks; a load asked for by them is dropped below
    requestedScene_.reset();

    std::vector<Built> built;
    std::vector<GameObject*> sceneRoots;
    // Every root is built and has its fields before any is activated, so fields can refer across
    // roots and the first Awake finds the whole scene in place.
    for (const ObjectDesc& root : *roots) sceneRoots.push_back(&Build(root, nullptr, built));
    ApplyFields(built, &sceneRoots);
    // Set before activation, so Awake and OnEnable already read the new scene's name.
    activeScene_ = name;
    for (GameObject* root : sceneRoots) {
        // The Awake of an earlier root may have destroyed this one.
        if (!root->destroyed_) Activate(*root);
    }
    for (auto& s : systems_) s->SceneLoaded(*this);
    // Listeners may add listeners: walk by index over those present now.
    const std::size_t n = sceneLoaded_.size();
    for (std::size_t i = 0; i < n && i < sceneLoaded_.size(); ++i) {
        if (sceneLoaded_[i].owner) {
            // Copied, because a callback that adds a listener may make the vector move its
            // elements while the callback is still running.
            auto cb = sceneLoaded_[i].callback;
            cb(name);
        }
    }
    sceneLoaded_.erase(std::remove_if(sceneLoaded_.begin(), sceneLoaded_.end(),
                                      [](const Listener& l) { return !l.owner; }),
                       sceneLoaded_.end());
}

}  // namespace engine
