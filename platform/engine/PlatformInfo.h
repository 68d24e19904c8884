#pragma once

namespace engine {

class World;

/// What the game runs on, for the parts of the interface that differ between builds.
enum class PlatformKind { Desktop, WebBrowser, Phone };

/// The kind of build, set once by the program as a world service. A world without one is the
/// desktop game.
class PlatformInfo {
public:
    explicit PlatformInfo(PlatformKind kind) : kind_(kind) {}

    PlatformKind kind() const { return kind_; }

    /// The kind the world's service names; Desktop when there is none.
    static PlatformKind KindOf(const World& world);

private:
    PlatformKind kind_;
};

}  // namespace engine
