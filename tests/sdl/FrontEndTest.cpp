/*
 * Drives a whole game world through the SDL front end without a display. The fixture installs the
 * front end on a fresh world, the tests push hand-made SDL events into SDL's queue, and the next
 * world frame takes them in as clicks, axes or a quit request. Run is tested apart, with a
 * component that ends the loop.
 */
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/sdl/FrontEnd.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiRegistration.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

/// Quits the game on its third frame.
class QuitSoon : public engine::Component {
public:
    void Update() override {
        // Tests with >= so that the request is repeated, not missed, should a frame go by.
        if (world().clock().frameCount() >= 3) world().Quit();
    }
    static void Register(engine::Registry& r) { r.Add<QuitSoon>("QuitSoon"); }
};

// The window front end on SDL's display-less video driver.
class WindowedGame : public ::testing::Test {
protected:
    // The order matters: drivers before SDL starts, component types before the world is built on
    // the registry, and the UI before the front end that takes over its screen.
    WindowedGame() : registry(std::make_shared<engine::Registry>()) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ui::RegisterUi(*registry);
        QuitSoon::Register(*registry);
        world = std::make_unique<engine::World>(registry, engine::DataFiles{});
        ui::InstallUi(*world);
        sdl::FrontEnd::Settings settings;
        settings.window.width = 320;
        settings.window.height = 180;
        front = sdl::FrontEnd::Install(*world, settings);
        // Drops what opening the window queued, so the tests meet only the events they push.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        return e;
    }

    // Destroyed from the bottom up: the front end's pointer first, then the world, then the
    // registry.
    std::shared_ptr<engine::Registry> registry;
    std::unique_ptr<engine::World> world;
    std::shared_ptr<sdl::FrontEnd> front;
};

TEST_F(WindowedGame, TakesOverTheWorldsScreenControlsAndPointer) {
    EXPECT_EQ(ui::Screen::SizeOf(*world).x, 320);
    auto* input = world->service<input::InputSystem>();
    ASSERT_NE(input, nullptr);

    auto& canvas = world->CreateObject("Canvas").AddComponent<ui::Canvas>();
    canvas.referenceResolution = {320, 180};
    auto& rect = world->CreateObject("PauseBt", &canvas.transform()).AddComponent<ui::RectTransform>();
    // Centred on the 320x180 canvas: (320 - 100) / 2 = 110 and (180 - 60) / 2 = 60 give the near
    // edges.
    rect.setSizeDelta({100, 60});  // pixels 110..210 across, 60..120 down
    rect.gameObject().AddComponent<ui::Image>();
    auto& button = rect.gameObject().AddComponent<ui::Button>();
    int clicks = 0;
    button.onClick.AddListener([&clicks] { ++clicks; });

    Push(Mouse(SDL_MOUSEBUTTONDOWN, 20, 20));  // beside the button
    Push(Mouse(SDL_MOUSEBUTTONUP, 20, 20));
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 160, 90));
    // Let go 5 pixels away from the press but still on the button, so it counts as a click.
    Push(Mouse(SDL_MOUSEBUTTONUP, 165, 95));
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_D));
    // A single frame takes in all five queued events.
    world->Frame(1.0f / 60);
    EXPECT_EQ(clicks, 1);
    // D was never released, so the axis stays at its full value.
    EXPECT_EQ(input->GetAxis("Horizontal1"), 1.0f);

    Push(SDL_Event{.type = SDL_QUIT});
    world->Frame(1.0f / 60);
    EXPECT_TRUE(world->quitRequested());
}

TEST_F(WindowedGame, RunsFramesUntilTheGameQuits) {
    world->CreateObject("Quitter").AddComponent<QuitSoon>();
    front->Run(*world);
    // The quit asked for during frame 3 ends the loop before a fourth frame starts.
    EXPECT_EQ(world->clock().frameCount(), 3);
    EXPECT_GT(world->clock().time(), 0.0) << "frames last the time they took";
}

}  // namespace
