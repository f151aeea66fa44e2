/*
 * Registers a drawing function for a graphic type declared in the test itself, then reads back
 * pixels to show that the renderer calls it and applies the mask around it.
 */
#include "engine/ui/Mask.h"
#include "RenderFixture.h"

namespace {
// A widget kind the renderer knows nothing of: a plain rectangle in its colour.
class Swatch : public Engine::Graphic {};

void DrawSwatch(Engine::Renderer& renderer, const Swatch& swatch, const Engine::Affine2& toScreen) {
    const Engine::Color& c = swatch.Color;
    auto byte = [](float channel) { return Uint8(channel * 255); };
    renderer.DrawQuad(toScreen, swatch.Transform().LocalRect(), {byte(c.r), byte(c.g), byte(c.b), 255});
}
} // namespace

TEST_F(RenderTest, AKindRegisteredOutsideTheRendererIsDrawnAndClippedByMasks) {
    Engine::Renderer::AddDrawer<Swatch, DrawSwatch>();
    Engine::GameObject* window = Node("window", nullptr, {0, 0}, {200, 200});
    window->AddComponent<Engine::Mask>();
    // The swatch reaches 200 units from the centre but its masked parent just 100, so x = 150 is
    // inside the one and outside the other.
    Node("swatch", window, {0, 0}, {400, 400})->AddComponent<Swatch>()->Color = {0, 1, 0};
    Render();
    EXPECT_TRUE(Near(AtCanvas({0, 0}), GREEN)) << AtCanvas({0, 0});
    EXPECT_TRUE(Near(AtCanvas({90, -90}), GREEN)) << AtCanvas({90, -90});
    EXPECT_TRUE(IsBackground(AtCanvas({150, 0}))) << "drawn outside the mask";
}
