#pragma once

#include "platform/engine/World.h"

#include <memory>
#include <string>
#include <vector>

namespace enginetest {

/// Where test components write what happened to them, kept as a world service.
struct Log {
    std::vector<std::string> lines;
    void Add(std::string s) { lines.push_back(std::move(s)); }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

/// Writes every hook it gets, as "<name>.<Hook>".
class Probe : public engine::Component {
public:
    std::string label;
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override { Write("Update"); }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }
    void Ping() { Write("Ping"); }
    void Say(const std::string& what) { Write("Say:" + what); }
    void Take(engine::GameObject* o) { Write(std::string("Take:") + (o != nullptr ? o->name() : "null")); }

    void Write(const std::string& hook) {
        if (auto* log = world().service<Log>()) log->Add((label.empty() ? gameObject().name() : label) + "." + hook);
    }
    static void Register(engine::Registry& r) {
        r.Add<Probe>("Probe")
            .field("label", &Probe::label)
            .method("Ping", &Probe::Ping)
            .method("Say", &Probe::Say)
            .method("Take", &Probe::Take);
    }
};

std::shared_ptr<engine::Registry> TestRegistry();

/// A world with the test components, a fixed 1/60 s frame and a log.
struct EngineFixture {
    EngineFixture();
    std::shared_ptr<engine::Registry> registry;
    std::unique_ptr<engine::World> world;
    std::shared_ptr<Log> log;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame();
    }
};

}  // namespace enginetest
