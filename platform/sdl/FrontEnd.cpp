/*
 * Owns the window, fonts, renderer, input devices and sound, and connects them to one or more
 * worlds. Install builds the object and Join registers its parts with a world as services, input
 * sources and a system. As that system it drains SDL's event queue into the keyboard, controllers
 * and pointer, then draws, presents the picture and advances the sound. Natively Run paces the
 * frames; in the browser a callback plays the caller's step instead.
 */
#include "platform/sdl/FrontEnd.h"

#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/sdl/ControllerSource.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/KeyboardSource.h"
#include "platform/sdl/PointerInput.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlAudioManager.h"
#include "platform/sdl/SdlKeyNames.h"
#include "platform/sdl/SdlLinkOpener.h"
#include "platform/ui/EventSystem.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace sdl {

// Members are built in the order the header declares them: the window and fonts must exist before
// the renderer that uses both, and on destruction the renderer goes before them.
FrontEnd::FrontEnd(const Settings& settings)
    : window_(std::make_unique<Window>(settings.window)),
      fonts_(std::make_unique<FontLibrary>()),
      renderer_(std::make_unique<Renderer>(window_->renderer(), *fonts_)),
      keyboard_(std::make_shared<KeyboardSource>(settings.keys)),
      controllers_(std::make_shared<ControllerSource>()),
      pointer_(std::make_unique<PointerInput>()),
      hints_(NamedButtonHints()) {
    // With sound off audio_ stays null, which is why its uses elsewhere check it first.
    if (settings.sound) audio_ = std::make_shared<SdlAudioManager>();
    controllers_->SetPreferredOrder(settings.padOrder);
    keyboard_->ReportTo(hints_);
    controllers_->ReportTo(hints_);
}

FrontEnd::~FrontEnd() = default;

std::shared_ptr<input::ButtonHints> FrontEnd::NamedButtonHints() {
    auto hints = std::make_shared<input::ButtonHints>();
    ControllerSource::NamePadButtons(*hints);
    return hints;
}

std::shared_ptr<FrontEnd> FrontEnd::Install(engine::World& world, const Settings& settings) {
    // The shared_ptr must own the object before Join runs, since shared_from_this throws without
    // an owner. The constructor is private, so make_shared cannot reach it.
    std::shared_ptr<FrontEnd> front(new FrontEnd(settings));
    // Has to come before Join, which puts the new manager in place of the one read here. With
    // sound off there is no replacement, so nothing needs carrying over.
    if (front->audio_) {
        // Keep the switch the game may have set on the manager it had.
        if (auto* before = world.service<audio::AudioManager>()) {
            front->audio_->SetEnabled(before->IsEnabled());
            for (const auto channel : {audio::AudioChannel::Sound, audio::AudioChannel::Music}) {
                front->audio_->SetChannelEnabled(channel, before->IsChannelEnabled(channel));
                front->audio_->SetChannelVolume(channel, before->ChannelVolume(channel));
            }
        }
    }
    front->Join(world);
    return front;
}

void FrontEnd::Join(engine::World& world) {
    if (audio_) world.SetService<audio::AudioManager>(audio_);
    // Only a window opens links in the browser; headless runs keep their recorder.
    world.SetService<engine::LinkOpener>(std::make_shared<SdlLinkOpener>());
    const std::shared_ptr<FrontEnd> self = shared_from_this();
    // The aliasing constructor shares the front end's existing ownership while pointing at its
    // DisplayControl base, so no second, independent owner arises that would delete it twice.
    world.SetService<engine::DisplayControl>(std::shared_ptr<engine::DisplayControl>(self, self.get()));
    world.SetService<input::KeyNames>(std::make_shared<SdlKeyNames>());
    world.SetService<input::PadSeats>(std::shared_ptr<input::PadSeats>(controllers_, controllers_.get()));
    input::InputSystem* input = world.service<input::InputSystem>();
    if (!input) input = input::InputSystem::Install(world).get();
    // Each world joined is given these same two source objects, not sources of its own.
    input->AddSource(keyboard_);
    input->AddSource(controllers_);
    // The interface names the keys of the device each player uses: the same devices, whichever world plays.
    world.SetService(hints_);
    if (!world.service<ui::EventSystem>()) ui::EventSystem::Install(world);
    Renderer::FitWorldTo(world, window_->outputSize());
    // First, so the controls are fed before the input system reads them.
    world.AddSystemFirst(self);
}

#ifdef __EMSCRIPTEN__
namespace {

// Times are raw performance counter readings; they become seconds only after division by the
// counter's frequency.
struct BrowserLoop {
    FrontEnd::BrowserStep step;
    Uint64 last = 0;
    Uint64 countStart = 0;  ///< when the frames counted below began
    int frames = 0;
};

// With Module.printFrameRate set (the page's ?fps), prints the frames of each second to the browser's console.
void CountFrame(BrowserLoop& loop, const engine::World& world, Uint64 now) {
    ++loop.frames;
    const double seconds = static_cast<double>(now - loop.countStart) / static_cast<double>(SDL_GetPerformanceFrequency());
    // Counts until at least a second has passed, then divides by the real span: 61 frames in 1.02
    // seconds print as 59.8. The count restarts even when printing is off, so switching it on
    // never reports an average over a long past.
    if (seconds < 1.0) return;
    if (EM_ASM_INT({ return Module.printFrameRate ? 1 : 0; })) {
        spdlog::info("frame rate: {:.1f} fps in {}", loop.frames / seconds, world.activeSceneName());
    }
    loop.frames = 0;
    loop.countStart = now;
}

void BrowserFrame(void* arg) {
    auto& loop = *static_cast<BrowserLoop*>(arg);
    const Uint64 now = SDL_GetPerformanceCounter();
    const engine::World* played = loop.step(static_cast<float>(static_cast<double>(now - loop.last) /
                                                               static_cast<double>(SDL_GetPerformanceFrequency())));
    // A null world ends the loop here, before the frame counter would dereference it.
    if (played == nullptr) {
        emscripten_cancel_main_loop();
        return;
    }
    // Takes the time read before the step, so the step's own duration is part of the next frame's
    // seconds.
    loop.last = now;
    CountFrame(loop, *played, now);
}

}  // namespace

void FrontEnd::RunInBrowser(BrowserStep step) {
    // Static because the browser keeps this address and calls back after the function, and main()
    // with it, has returned.
    static BrowserLoop loop;
    const Uint64 now = SDL_GetPerformanceCounter();
    loop = {std::move(step), now, now, 0};
    // Not an endless call (which leaves by throwing through every frame of the stack): main() returns instead.
    emscripten_set_main_loop_arg(BrowserFrame, &loop, 0, 0);
}
#else
void FrontEnd::Run(engine::World& world) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    Uint64 next = last;
    while (!world.quitRequested()) {
        // Measured from frame start to frame start, so the wait at the end of one frame counts in
        // the next one's length. The first frame gets almost zero seconds.
        const Uint64 now = SDL_GetPerformanceCounter();
        world.Frame(static_cast<float>(static_cast<double>(now - last) / frequency));
        last = now;

        const int fps = world.clock().targetFrameRate();
        // A target of zero or less means no cap: the next frame starts without waiting.
        if (fps <= 0) continue;
        // Frames start on a fixed beat; a late frame moves the beat instead of rushing the next ones.
        const auto period = static_cast<Uint64>(frequency / fps);
        // With a counter of 1,000,000 ticks a second and 60 fps, the period is 16,666. If next is
        // 16,666 and a frame starts on time there, the following beat is 33,332. If it starts only
        // at 50,000, the beat becomes 50,000, so there is no wait and no burst of short frames to
        // catch up.
        next = std::max(next + period, now);
        const Uint64 after = SDL_GetPerformanceCounter();
        // The comparison keeps the unsigned subtraction from wrapping when the beat has already
        // passed. Milliseconds are cut to whole ones, so a wait of 10.7 asks for 10.
        if (after < next) SDL_Delay(static_cast<Uint32>(static_cast<double>(next - after) * 1000.0 / frequency));
    }
}
#endif

void FrontEnd::PollInput(engine::World& world) {
    PumpEvents(world);
}

void FrontEnd::PumpEvents(engine::World& world) {
    // Done on each pump, not just on a resize event, because Handle fits only the world it is
    // given: another joined world picks up a changed size here when it plays again.
    Renderer::FitWorldTo(world, window_->outputSize());
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(world, event);
}

// Quit and window events end in the switch. The rest is offered to the keyboard, then the
// controllers, and reaches the pointer only if neither took it and the world has an event system.
void FrontEnd::Handle(engine::World& world, const SDL_Event& event) {
    ui::EventSystem* events = world.service<ui::EventSystem>();
    switch (event.type) {
        case SDL_QUIT: world.Quit(); return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) world.Quit();
            // Lets go of what is held, since the actual release may happen while another window
            // has the focus.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                keyboard_->ReleaseAll();
                if (events) pointer_->CancelAll(*events);
            }
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                Renderer::FitWorldTo(world, window_->outputSize());
            }
            return;
        case SDL_KEYDOWN:
            if (event.key.keysym.scancode == SDL_SCANCODE_F11) {
                // Repeats are swallowed without toggling, or holding the key would flip the mode
                // over and over. Neither kind of press reaches the keyboard source.
                if (!event.key.repeat) window_->ToggleFullscreen();
                return;
            }
            break;
        default: break;
    }
    if (keyboard_->Handle(event) || controllers_->Handle(event)) return;
    if (events) pointer_->Handle(event, *events, window_->outputSize(), window_->pointSize());
}

void FrontEnd::SetFullscreen(bool on) {
    // The window offers a toggle, so asking for the mode it is already in must do nothing.
    if (window_->isFullscreen() != on) window_->ToggleFullscreen();
}

void FrontEnd::Draw(engine::World& world) {
    renderer_->DrawFrame(world, window_->outputSize());
    SDL_RenderPresent(window_->renderer());
    // The sound advances once per drawn frame, by the drawn world's own delta time.
    if (audio_) audio_->Update(world.clock().deltaTime());
}

void FrontEnd::SceneUnloading(engine::World&) {
    if (audio_) audio_->OnSceneChange();
}

}  // namespace sdl
