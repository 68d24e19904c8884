/*
 * Runs small worlds through the whole drawing path and checks the pixels that come out. The
 * fixture builds a registry, a world with its UI and skeleton services and one camera; a test adds
 * objects, calls Draw and samples the picture. Draw runs a world frame before painting, so
 * component updates and layout take part in the result. The camera is set up so that ten pixels
 * make one world unit, which is what lets the tests name exact pixels. The screenshot test goes
 * another way: it lets Screenshot run the frames and reads the written PNG back.
 */
#include "platform/engine/World.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonDataLoader.h"
#include "platform/skeleton/SkeletonRegistration.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SkeletonDrawing.h"
#include "platform/ui/SortingLayers.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRegistration.h"
#include "platform/ui/WorldText.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include <cstdint>
#include <memory>
#include <string>

namespace {

// Packed as red, green, blue, alpha from the top byte down, the layout that Pixel returns; the
// alpha of 255 is part of each comparison.
constexpr std::uint32_t kRed = 0xff0000ff, kBlue = 0x0000ffff, kBlack = 0x000000ff;

// Pass whole numbers for units: the sprite's size is cut to an int while the shape keeps the full
// value.
std::shared_ptr<const ui::Sprite> SolidSquare(const std::string& name, engine::Color color, float units) {
    // Vector art: one square `units` world units wide (one pixel a unit), centred on its object.
    const float s = units;
    return ui::Sprite::FromShapes(name, static_cast<int>(s), static_cast<int>(s),
                                  {{color, {{0, 0}, {s, 0}, {s, s}, {0, s}}}});
}

std::shared_ptr<const ui::Sprite> PixelSquare(const std::string& name, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // A 2 × 2 picture at half a pixel per unit: 4 × 4 world units.
    std::vector<std::uint8_t> rgba;
    // All four texels are alike, so sampling between two of them still gives the exact colour.
    for (int i = 0; i < 4; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
    return ui::Sprite::FromPixels(name, 2, 2, std::move(rgba), {0.5f, 0.5f}, 0.5f);
}

/// Turns its sprite blue on frame 5.
class TurnBlue : public engine::Component {
public:
    void Update() override {
        // Acts on that one frame only, and needs a SpriteRenderer on the same object. The colour
        // is a tint, so a white sprite turns pure blue.
        if (world().clock().frameCount() == 5) gameObject().GetComponent<ui::SpriteRenderer>()->color = {0, 0, 1, 1};
    }
    static void Register(engine::Registry& r) { r.Add<TurnBlue>("TurnBlue"); }
};

struct ScreenInk {
    int red = 0, blue = 0;
};

// A 200 × 100 picture of the play plane from (100, 50): the camera sees 20 × 10 world units, 10 pixels a unit,
// so the world point (x, y) lands on pixel (10 (x − 90), 10 (55 − y)).
class RenderedScene : public ::testing::Test {
protected:
    RenderedScene() : registry(std::make_shared<engine::Registry>()) {
        // Component types are registered before the world that takes the registry is made; the
        // camera and the tests' objects are then built from them.
        ui::RegisterUi(*registry);
        skeleton::RegisterSkeleton(*registry);
        TurnBlue::Register(*registry);
        world = std::make_unique<engine::World>(registry, engine::DataFiles{});
        world->clock().setFixedDeltaTime(1.0f / 60);
        ui::InstallUi(*world);
        ui::SkeletonDrawing::Install(*world);
        engine::GameObject& cam = world->CreateObject("Main Camera");
        cam.transform().setPosition({100, 50, -5});
        auto& camera = cam.AddComponent<ui::Camera>();
        // The camera stands 5 units in front of the plane z = 0, and the 2:1 picture widens the
        // height of 10 to 20 units.
        camera.fieldOfView = 90;  // frustum height 2 · 5 · tan 45° = 10
        camera.backgroundColor = engine::Color::black();
    }

    // Returns the renderer so that a test can go on to change its tint, layer or order. The name
    // is read from the sprite before the pointer is moved away.
    ui::SpriteRenderer& Place(std::shared_ptr<const ui::Sprite> sprite, engine::Vector3 at, int order = 0) {
        auto& r = world->CreateObject(sprite->name()).AddComponent<ui::SpriteRenderer>();
        r.transform().setPosition(at);
        r.setSprite(std::move(sprite));
        r.sortingOrder = order;
        return r;
    }

    void Draw() {
        // The world is fitted to the picture before the frame runs, so that frame already works
        // with the right size; painting comes last and shows the state the frame left behind.
        sdl::Renderer::FitWorldTo(*world, picture.size());
        world->Frame();
        renderer.DrawFrame(*world, picture.size());
    }

    // Strongly red and strongly blue pixels inside [x0, x1) × [y0, y1).
    ScreenInk Count(int x0, int y0, int x1, int y1) const {
        ScreenInk ink;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::uint32_t c = picture.Pixel(x, y);
                const int r = c >> 24, g = (c >> 16) & 255, b = (c >> 8) & 255;
                // Each test adds 0 or 1. White fails both because its green is high, so a white
                // background never counts as ink.
                ink.red += r > 120 && g < 60 && b < 60;
                ink.blue += b > 120 && r < 60 && g < 60;
            }
        }
        return ink;
    }

    std::shared_ptr<engine::Registry> registry;
    std::unique_ptr<engine::World> world;
    sdl::FontLibrary fonts;
    sdl::Offscreen picture{200, 100};
    // Declared after the picture and the fonts it is built from, so it is also destroyed before
    // them.
    sdl::Renderer renderer{picture.renderer(), fonts};
};

TEST_F(RenderedScene, SpriteShowsWhereItStandsAroundTheCamera) {
    Place(PixelSquare("crate", 255, 0, 0), {95, 50, 0});  // 4 × 4 units around pixel (50, 50)
    Draw();
    EXPECT_EQ(picture.Pixel(50, 50), kRed);
    // The square covers pixels 30 to 70 each way. The samples keep two or three pixels off its
    // edges, so rounding at the border cannot decide the test.
    EXPECT_EQ(picture.Pixel(32, 32), kRed);
    EXPECT_EQ(picture.Pixel(67, 67), kRed);
    EXPECT_EQ(picture.Pixel(27, 50), kBlack) << "left of the square";
    EXPECT_EQ(picture.Pixel(50, 73), kBlack) << "below the square";
    EXPECT_EQ(picture.Pixel(150, 50), kBlack) << "the other side of the camera";

    // The camera moves 5 units right: the square moves 50 pixels left.
    world->Find("Main Camera")->transform().setPosition({105, 50, -5});
    Draw();
    // The view now starts at x = 95, so the square's centre is at pixel 0 and its right half
    // covers columns 0 to 20.
    EXPECT_EQ(picture.Pixel(5, 50), kRed);
    EXPECT_EQ(picture.Pixel(50, 50), kBlack);
}

TEST_F(RenderedScene, TintAndAlphaBlendOverWhatIsBehind) {
    Place(PixelSquare("white", 255, 255, 255), {95, 50, 0}).color = {1, 0, 0, 1};
    Place(SolidSquare("glass", {0, 0, 1, 0.5f}, 2), {95, 50, 0}, 1);  // pixels 40..60 each way
    Draw();
    // The white square spans 30 to 70 and the glass 40 to 60, so this point shows the tint alone
    // and (55, 45) shows both.
    EXPECT_EQ(picture.Pixel(35, 65), kRed) << "the white sprite tinted red";
    const std::uint32_t mixed = picture.Pixel(55, 45);
    // Half-transparent blue over red leaves about half of each, 127.5 of 255; the tolerance of 3
    // allows for rounding.
    EXPECT_NEAR(static_cast<int>(mixed >> 24), 128, 3) << std::hex << mixed;
    EXPECT_NEAR(static_cast<int>((mixed >> 8) & 255), 128, 3) << std::hex << mixed;
}

TEST_F(RenderedScene, LayersThenOrdersThenCreationDecideWhatIsInFront) {
    world->SetService(std::make_shared<ui::SortingLayers>(std::vector<std::string>{"Back", "Default", "Front"}));
    // Both squares stand on the same spot with the same size, so only layer, order and creation
    // can decide which one is seen.
    auto& red = Place(SolidSquare("red", {1, 0, 0, 1}, 4), {95, 50, 0});
    auto& blue = Place(SolidSquare("blue", {0, 0, 1, 1}, 4), {95, 50, 0});
    struct Case {
        const char* redLayer;
        int redOrder;
        const char* blueLayer;
        int blueOrder;
        std::uint32_t front;
    };
    // The rows show a layer outranking any order: Front at -5 covers Default at 10. Order counts
    // within one layer, and a full tie goes to blue, which was created second.
    const Case cases[] = {
        {"Default", 1, "Default", 0, kRed},
        {"Default", 0, "Default", 1, kBlue},
        {"Default", 0, "Default", 0, kBlue},  // the later one
        {"Front", -5, "Default", 10, kRed},
        {"Default", 10, "Front", -5, kBlue},
        {"Back", 0, "Unknown", 0, kBlue},  // unknown layers draw as Default
    };
    for (const Case& c : cases) {
        red.sortingLayerName = c.redLayer;
        red.sortingOrder = c.redOrder;
        blue.sortingLayerName = c.blueLayer;
        blue.sortingOrder = c.blueOrder;
        Draw();
        EXPECT_EQ(picture.Pixel(50, 50), c.front)
            << "red " << c.redLayer << "/" << c.redOrder << " blue " << c.blueLayer << "/" << c.blueOrder;
    }
}

TEST_F(RenderedScene, CanvasTextKeepsItsColourRunsOverTheWorld) {
    Place(SolidSquare("floor", {1, 1, 1, 1}, 40), {100, 50, 0});  // white everywhere behind
    auto& canvas = world->CreateObject("Canvas").AddComponent<ui::Canvas>();
    // The reference size equals the picture's size, so one canvas unit is one pixel and the label
    // fills the picture.
    canvas.referenceResolution = {200, 100};
    auto& label = world->CreateObject("Label", &canvas.transform()).AddComponent<ui::RectTransform>();
    label.setSizeDelta({200, 100});
    auto& text = label.gameObject().AddComponent<ui::Text>();
    text.text = "<color=red>WWW</color><color=blue>MMM</color>";
    text.fontSize = 30;
    text.alignment = ui::TextAlignment::MiddleCenter;
    Draw();

    const int redWidth = renderer.text().Width("WWW", {30});
    // The x where red meets blue: the line starts half its total width left of the centre, 100,
    // and the red run follows. With widths of 80 and 70 it would be 100 - 75 + 80 = 105.
    const int split = 100 - (redWidth + renderer.text().Width("MMM", {30})) / 2 + redWidth;
    // Two columns on either side of the seam are left out, where edge pixels of the two runs may
    // meet.
    const ScreenInk left = Count(0, 0, split - 2, 100), right = Count(split + 2, 0, 200, 100);
    EXPECT_GT(left.red, 100);
    EXPECT_EQ(left.blue, 0);
    EXPECT_GT(right.blue, 100);
    EXPECT_EQ(right.red, 0);
    EXPECT_EQ(picture.Pixel(2, 2), 0xffffffff) << "the world still shows around the text";
    EXPECT_EQ(picture.Pixel(197, 97), 0xffffffff);
}

TEST_F(RenderedScene, PaintIntoAPixelSpriteShowsOnceItIsMarkedChanged) {
    // A transparent 4 × 4 canvas of 4 × 4 units over pixels 30 .. 70; its top-left texels cover pixels 30 .. 50.
    std::shared_ptr<ui::Sprite> canvas = ui::Sprite::FromPixels("paint", 4, 4, std::vector<std::uint8_t>(64, 0));
    Place(canvas, {95, 50, 0});
    // Drawing once while the canvas is still empty matters: the renderer has then already seen the
    // old pixels, and the second draw must pick up the new ones.
    Draw();
    EXPECT_EQ(picture.Pixel(40, 40), kBlack);

    const auto red = ui::Sprite::FromShapes("stain", 2, 2, {{{1, 0, 0, 1}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}}});
    // The stain covers 2 × 2 texels from the top-left corner. A texel is 10 pixels wide here, so
    // it fills pixels 30 to 50 and leaves 60 clear.
    ui::SpritePainter::Draw(*canvas, *red, {0, 0});
    canvas->MarkChanged();
    Draw();
    EXPECT_EQ(picture.Pixel(40, 40), kRed);
    EXPECT_EQ(picture.Pixel(45, 35), kRed);
    EXPECT_EQ(picture.Pixel(60, 40), kBlack) << "right of the stain";
    EXPECT_EQ(picture.Pixel(40, 60), kBlack) << "below the stain";
}

TEST_F(RenderedScene, WorldTextSitsOnItsPoint) {
    auto& label = world->CreateObject("Money").AddComponent<ui::WorldText>();
    label.transform().setPosition({95, 50, 0});
    label.text = "+5";
    label.fontSize = 3;  // 30 pixels
    label.color = {1, 0, 0, 1};
    Draw();
    // The point (95, 50) lands on pixel (50, 50), the middle of this box. The second check
    // compares it with the whole picture, so stray ink anywhere would show.
    EXPECT_GT(Count(25, 30, 75, 70).red, 50);
    EXPECT_EQ(Count(0, 0, 200, 100).red, Count(25, 30, 75, 70).red) << "no ink far from the point";
}

TEST_F(RenderedScene, ScreenshotWritesTheLastOfItsFramesAsPng) {
    Place(PixelSquare("crate", 255, 255, 255), {95, 50, 0}).gameObject().AddComponent<TurnBlue>();
    const auto file = std::filesystem::temp_directory_path() / "holdout-sdl-shot.png";
    // A file left by an earlier run could otherwise pass for a fresh one.
    std::filesystem::remove(file);
    EXPECT_THROW(sdl::Screenshot::Take(*world, {file, 0, {200, 100}}), std::runtime_error);
    sdl::Screenshot::Take(*world, {file, 5, {200, 100}});
    // Exactly five also shows that the refused request for zero frames did not advance the clock.
    EXPECT_EQ(world->clock().frameCount(), 5);

    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> png(IMG_Load(file.c_str()), SDL_FreeSurface);
    ASSERT_NE(png, nullptr) << IMG_GetError();
    ASSERT_EQ(png->w, 200);
    ASSERT_EQ(png->h, 100);
    // RGBA32 gives the bytes in the order red, green, blue, alpha on any machine, so the lambda
    // below can pack them the way kBlue and kBlack are written.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
        SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    auto at = [&](int x, int y) {
        // Rows are stepped by pitch, as a surface may pad them beyond four bytes a pixel.
        const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    };
    EXPECT_EQ(at(50, 50), kBlue) << "the fifth frame, drawn where the sprite stands";
    EXPECT_EQ(at(150, 50), kBlack);
}

// A figure of two slots on a bone turned 90°: a wide blue body and a small red badge drawn over it.
constexpr const char* kFigure = R"({
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "rotation": 90}],
  "slots": [{"name": "body", "bone": "body", "attachment": "box"},
            {"name": "badge", "bone": "body", "color": [1, 0, 0], "attachment": "dot"}],
  "skins": {"default": {
    "body": {"box": {"vertices": [[-1, -3], [1, -3], [1, 3], [-1, 3]], "color": [0, 0, 1]}},
    "badge": {"dot": {"vertices": [[-0.5, -0.5], [0.5, -0.5], [0.5, 0.5], [-0.5, 0.5]]}}}}
})";

// The badge has no colour of its own and takes red from its slot, while the blue of the body comes
// from its attachment, so both sources are covered.
TEST_F(RenderedScene, SkeletonMeshFillsItsBoundsWithItsSlotColours) {
    world->assets().Put<skeleton::SkeletonData>(
        "Figure", std::make_shared<const skeleton::SkeletonData>(skeleton::SkeletonDataLoader::FromText(kFigure, "Figure")));
    auto& figure = world->CreateObject("Zombie1").AddComponent<skeleton::SkeletonAnimation>();
    figure.transform().setPosition({95, 50, 0});
    figure.SetDataAsset({"Figure", world->assets().Get<skeleton::SkeletonData>("Figure")});
    Draw();
    ASSERT_NE(figure.drawnMesh(), nullptr);
    const auto b = figure.drawnMesh()->bounds();
    ASSERT_FALSE(b.empty);
    // Turned by its bone, the body lies 6 units wide and 2 high: pixels 20..80 across, 40..60 down.
    EXPECT_NEAR(b.maxX - b.minX, 6, 1e-3);
    EXPECT_NEAR(b.maxY - b.minY, 2, 1e-3);
    const ScreenInk inside = Count(20, 40, 80, 60);
    // The body fills 60 × 20 = 1200 pixels and the badge hides 10 × 10 of them, which leaves about
    // 1100 blue.
    EXPECT_GT(inside.blue, 1000);
    EXPECT_EQ(Count(0, 0, 200, 100).blue, inside.blue) << "no blue outside the bounds";
    EXPECT_EQ(picture.Pixel(50, 50), kRed) << "the badge is drawn over the body";
    EXPECT_EQ(picture.Pixel(30, 50), kBlue);
}

}  // namespace
