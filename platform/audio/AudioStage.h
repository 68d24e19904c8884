#pragma once

#include "platform/audio/AudioManager.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/engine/System.h"

#include <memory>

namespace engine {
class World;
}

namespace audio {

/// Puts the sound output into the frame: playback advances on the game clock once a frame and
/// a scene load cuts the sounds that were not kept. Clips are served to the data as assets.
class AudioStage : public engine::System {
public:
    explicit AudioStage(std::shared_ptr<AudioManager> manager) : manager_(std::move(manager)) {}

    /// Makes `manager` the world's sound output and `clips` the source of clip assets.
    static void Install(engine::World& world, std::shared_ptr<AudioManager> manager,
                        std::shared_ptr<const ClipLibrary> clips);

    void Draw(engine::World& world) override;
    void SceneUnloading(engine::World& world) override;

private:
    std::shared_ptr<AudioManager> manager_;
};

}  // namespace audio
