#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace engine {

/// Named assets (sprites, clips, skeleton data ...) by kind. Each platform service registers a
/// provider for its kind; the engine only caches what the providers hand out.
class Assets {
public:
    template <class T>
    using Provider = std::function<std::shared_ptr<const T>(const std::string& name)>;

    template <class T>
    void SetProvider(Provider<T> provider) {
        auto kind = std::make_shared<Kind<T>>();
        kind->provider = std::move(provider);
        kinds_[std::type_index(typeid(T))] = kind;
    }

    template <class T>
    bool HasProvider() const {
        return kinds_.count(std::type_index(typeid(T))) != 0;
    }

    /// The asset, or nullptr when there is no such asset (or no provider for the kind).
    template <class T>
    std::shared_ptr<const T> Get(const std::string& name) const {
        auto it = kinds_.find(std::type_index(typeid(T)));
        if (it == kinds_.end()) return nullptr;
        auto& kind = static_cast<Kind<T>&>(*it->second);
        if (auto cached = kind.cache.find(name); cached != kind.cache.end()) return cached->second;
        auto asset = kind.provider ? kind.provider(name) : nullptr;
        if (asset) kind.cache.emplace(name, asset);
        return asset;
    }

    /// Puts an asset in by hand (generated ones, tests).
    template <class T>
    void Put(const std::string& name, std::shared_ptr<const T> asset) {
        auto it = kinds_.find(std::type_index(typeid(T)));
        if (it == kinds_.end()) {
            SetProvider<T>(nullptr);
            it = kinds_.find(std::type_index(typeid(T)));
        }
        static_cast<Kind<T>&>(*it->second).cache[name] = std::move(asset);
    }

private:
    struct KindBase {
        virtual ~KindBase() = default;
    };
    template <class T>
    struct Kind : KindBase {
        Provider<T> provider;
        mutable std::map<std::string, std::shared_ptr<const T>> cache;
    };
    std::unordered_map<std::type_index, std::shared_ptr<KindBase>> kinds_;
};

/// An asset named by a field; the name stays even when no provider knows the kind.
template <class T>
struct AssetRef {
    std::string name;
    std::shared_ptr<const T> value;
    const T* get() const { return value.get(); }
    const T* operator->() const { return value.get(); }
    explicit operator bool() const { return value != nullptr; }
};

}  // namespace engine
