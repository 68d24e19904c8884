#pragma once

#include "platform/engine/Assets.h"
#include "platform/engine/Clock.h"
#include "platform/engine/DataFiles.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HandleTable.h"
#include "platform/engine/LayerTable.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/ScratchPool.h"
#include "platform/engine/System.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeKey.h"
#include "platform/engine/TemplateLibrary.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

/// The running game: its objects, its clock, its data and the order of a frame.
///
/// One frame (Frame()):
///   1. systems poll input;
///   2. physics steps once and delivers trigger contacts;
///   3. components not yet started get Start;
///   4. Update, by execution order then creation order;
///   5. delayed and repeating calls that are due;
///   6. LateUpdate;
///   7. systems draw;
///   8. destroyed objects are removed; a requested scene load happens.
class World {
public:
    World(std::shared_ptr<const Registry> registry, DataFiles files, std::uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Services of the world.
    const Registry& registry() const { return *registry_; }
    DataFiles& files() { return files_; }
    Assets& assets() { return assets_; }
    TemplateLibrary& templates() { return templates_; }
    const LayerTable& layers() const { return layers_; }
    void setLayers(LayerTable layers) { layers_ = std::move(layers); }
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    /// Sets the clock's time and frame count (a replay's level starts on the recorded clock); the pending
    /// delayed calls keep the time they had left.
    void RestoreClock(double time, std::int64_t frameCount) {
        scheduler_.Shift(time - clock_.time());
        clock_.Restore(time, frameCount);
    }
    HandleTable& handles() { return handles_; }
    /// A named text resource ("lang", "WavesArray"), from "text/<name>.txt" or ".ini"; nullopt when missing.
    std::optional<std::string> LoadText(const std::string& name) const;

    void AddSystem(std::shared_ptr<System> system) { systems_.push_back(std::move(system)); }
    /// Before every system added so far (a device front end feeds input the others read).
    void AddSystemFirst(std::shared_ptr<System> system) { systems_.insert(systems_.begin(), std::move(system)); }
    /// Services by type (physics world, audio, input ...), shared with whoever set them.
    template <class T>
    void SetService(std::shared_ptr<T> service) {
        const void* key = TypeKey<std::remove_cv_t<T>>();
        void* raw = service.get();
        services_[std::type_index(typeid(T))] = std::move(service);
        for (ServiceEntry& e : serviceIndex_) {
            if (e.key == key) {
                e.service = raw;
                return;
            }
        }
        serviceIndex_.push_back({key, raw});
    }
    template <class T>
    T* service() const {
        // Asked many times a frame: a short list searched by key, not a hash of the type's name.
        const void* key = TypeKey<std::remove_cv_t<T>>();
        for (const ServiceEntry& e : serviceIndex_) {
            if (e.key == key) return static_cast<T*>(e.service);
        }
        return nullptr;
    }

    // Objects.
    /// A new empty object, awake and enabled at once.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// A copy of a template at a world position and rotation, named after it with "(Clone)";
    /// awake and enabled at once, started before its first update. A copy of a template without
    /// children may be made in the memory of one destroyed earlier (see spareCount): it is a new
    /// object all the same (new handles, the newest in every order, every component as made anew).
    GameObject& Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    /// Marks the object and everything under it destroyed: weak handles read none at once, the
    /// objects go at the end of the frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    /// The object (a root) and everything under it survive scene loads.
    void DontDestroyOnLoad(GameObject& object);

    /// The first active object with that name, in creation order.
    GameObject* Find(std::string_view name) const;
    /// All active objects with that tag, in creation order (from an index by tag the world keeps).
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    /// The same into `out` (emptied first), which keeps its room from call to call.
    void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    /// How many active objects have that tag.
    int CountObjectsWithTag(std::string_view tag) const;
    /// Every live object with that name, active or not.
    int CountObjectsNamed(std::string_view name) const;
    /// The first component of type T on an active object, in creation order.
    template <class T>
    T* FindObjectOfType() const;
    /// Live objects in creation order (destroyed ones left out).
    std::vector<GameObject*> objects() const;
    std::size_t objectCount() const { return objects_.size(); }
    /// Destroyed copies of templates kept for the next copies of the same templates.
    std::size_t spareCount() const;

    // Scenes.
    void setSceneList(std::vector<std::string> names) { sceneList_ = std::move(names); }
    /// Reads the build order from "scenes/scenes.json" ({"scenes": [...]}).
    void LoadSceneList();
    const std::vector<std::string>& sceneList() const { return sceneList_; }
    /// Loads a scene at the end of the frame.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    /// Loads a scene now (start-up and tests); throws DataError when the scene is wrong.
    void LoadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    /// While the systems hear SceneUnloading: the scene about to load; empty otherwise.
    const std::string& loadingSceneName() const { return loadingScene_; }
    int activeSceneIndex() const;
    /// Called after a new scene's objects are awake and enabled, before their Start; dropped
    /// when the owner is destroyed.
    void OnSceneLoaded(Component& owner, std::function<void(const std::string& scene)> callback);

    // The frame.
    /// Runs one frame of `measuredSeconds` (ignored when the clock has a fixed frame time).
    void Frame(float measuredSeconds = 0);
    void Quit() { quit_ = true; }
    /// Takes a quit request back: the program left this world's loop for a while (a replay shown from the
    /// menu) and comes back to it.
    void ClearQuit() { quit_ = false; }
    bool quitRequested() const { return quit_; }

    /// Changes whenever something an interface layout reads may have changed: any reparenting, a
    /// move of a transform an interface element places, a change to an element's anchors, pivot,
    /// size or position, a component added or removed at run time. A layout that saw this version
    /// (and the same screen) has nothing to do.
    std::uint64_t layoutVersion() const { return layoutVersion_; }
    void TouchLayout() { ++layoutVersion_; }

    // Called by components.
    void NotifyEnabled(Component& c, bool enabled);
    /// Trigger contacts for the object's components: kind 0 enter, 1 stay, 2 exit. Enter and stay
    /// need a living other side; an exit may come from one being destroyed.
    void DeliverTrigger(GameObject& object, int kind, Component& other);

private:
    friend class GameObject;
    struct Listener {
        Ref<Component> owner;
        std::function<void(const std::string&)> callback;
    };

    GameObject& NewObject(std::string name);
    /// The same in the memory of a kept object, whose components stay for the caller to attach again.
    GameObject& NewObject(std::unique_ptr<GameObject> spare, std::string_view templateName);
    /// Moves the object to another tag's list of the index.
    void Retag(GameObject& object, std::string tag);
    void Attach(GameObject& object, std::unique_ptr<Component> component, const ClassInfo* info);
    /// Gives a component of the object its place: handle, creation order, the update lists.
    void Join(GameObject& object, Component& component, const ClassInfo* info);
    using Built = std::pair<const ObjectDesc*, GameObject*>;
    GameObject& Build(const ObjectDesc& desc, Transform* parent, std::vector<Built>& built);
    /// The same with another name for the object `desc` describes (not for its children).
    GameObject& Build(const ObjectDesc& desc, Transform* parent, std::vector<Built>& built, std::string name);
    /// A copy of a template without children built in a kept object of it.
    GameObject& Rebuild(std::unique_ptr<GameObject> spare, const ObjectDesc& desc, Transform* parent,
                        std::vector<Built>& built, std::string_view templateName);
    /// Name, tag, layer, activity and local pose of a new object as its description gives them.
    void Place(GameObject& object, const ObjectDesc& desc, Transform* parent);
    /// A kept object of the template `desc` describes, or none.
    std::unique_ptr<GameObject> TakeSpare(const ObjectDesc& desc);
    /// Keeps a removed object for reuse when it is still as its template made it (the same
    /// components) and the template's store has room; it is left in `object` otherwise.
    void KeepSpare(std::unique_ptr<GameObject>& object);
    void ApplyFields(const std::vector<Built>& built, const std::vector<GameObject*>* sceneRoots);
    void Activate(GameObject& root);
    void Awaken(GameObject& object);
    void Deactivate(GameObject& object);
    void MarkDestroyed(GameObject& object);
    void RunStarts();
    void RunPhase(std::vector<Component*>& list, void (Component::*hook)());
    void MergeNewComponents();
    void Flush();
    void RemoveDestroyed();
    void DoSceneLoad(const std::string& name);

    std::shared_ptr<const Registry> registry_;
    DataFiles files_;
    Assets assets_;
    LayerTable layers_;
    TemplateLibrary templates_;
    Clock clock_;
    Random random_;
    HandleTable handles_;
    Scheduler scheduler_;
    std::vector<std::shared_ptr<System>> systems_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;  // owns them
    struct ServiceEntry {
        const void* key = nullptr;
        void* service = nullptr;
    };
    std::vector<ServiceEntry> serviceIndex_;  // what service<T>() reads: the same services by TypeKey

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::map<std::string, std::vector<GameObject*>, std::less<>> tagged_;  // by tag, in creation order
    std::uint64_t nextObjectIndex_ = 0;
    std::uint64_t nextComponentIndex_ = 0;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> updaters_;      // sorted by execution order, then creation
    std::vector<Component*> lateUpdaters_;  // likewise
    std::vector<Component*> newComponents_;  // wait outside the phases to join the lists
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentQueue_;
    bool anyDestroyed_ = false;
    // Room for the work lists of tree walks, queues taken in batches and objects being removed;
    // borrowed per call because hooks run inside those calls and may start another.
    ScratchPool<GameObject*> objectScratch_;
    ScratchPool<Component*> componentScratch_;
    ScratchPool<std::unique_ptr<GameObject>> doomedScratch_;
    ScratchPool<Built> builtScratch_;
    ScratchPool<Transform*> transformScratch_;
    // Destroyed copies of templates without children, by the template's root, each with its
    // components made anew: bullets, splashes and effects come and go every frame.
    std::unordered_map<const ObjectDesc*, std::vector<std::unique_ptr<GameObject>>> spares_;
    static constexpr std::size_t kSparesPerTemplate = 64;
    std::uint64_t layoutVersion_ = 0;

    /// Each scene file as last read, with the text it was read from: a scene loaded again from the
    /// same text (a level restarted) is built without reading it anew.
    struct ReadScene {
        std::string text;
        std::shared_ptr<const std::vector<ObjectDesc>> roots;
    };
    std::map<std::string, ReadScene, std::less<>> readScenes_;
    std::vector<std::string> sceneList_;
    std::string activeScene_;
    std::string loadingScene_;
    std::optional<std::string> requestedScene_;
    std::vector<Listener> sceneLoaded_;
    bool quit_ = false;
};

template <class T>
T* World::FindObjectOfType() const {
    for (const auto& o : objects_) {
        if (o->destroyed_ || !o->activeInHierarchy_) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

}  // namespace engine
