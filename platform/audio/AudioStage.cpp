/*
 * Hands one audio manager to the world both as a service and, through a stage, as a system driven
 * by frame draws and scene unloads.
 */
#include "platform/audio/AudioStage.h"

#include "platform/engine/World.h"

namespace audio {

void AudioStage::Install(engine::World& world, std::shared_ptr<AudioManager> manager,
                         std::shared_ptr<const ClipLibrary> clips) {
    world.SetService<AudioManager>(manager);
    world.AddSystem(std::make_shared<AudioStage>(manager));
    // The lambda holds its own reference, which keeps the library alive.
    world.assets().SetProvider<AudioClip>([clips](const std::string& name) { return clips->Get(name); });
}

void AudioStage::Draw(engine::World& world) { manager_->Update(world.clock().deltaTime()); }

void AudioStage::SceneUnloading(engine::World&) { manager_->OnSceneChange(); }

}  // namespace audio
