#include "platform/sdl/TextureCache.h"

#include <chrono>

#include "engine/runtime/MainThread.h"
#include "engine/runtime/Workers.h"
#include "platform/sdl/SpriteRaster.h"
#include "platform/sdl/SurfaceOps.h"

#include "RenderFixture.h"

using Engine::TextureCache;

namespace {
// What a frame's main-thread point does for the pictures made on the workers.
void LandWorkersPictures() {
    ASSERT_TRUE(Engine::Workers::WaitUntilIdle(std::chrono::seconds(30)));
    Engine::MainThread::Queue()->RunQueued();
}
} // namespace

TEST_F(RenderTest, ScaleAnimationRasterisesOncePerBucketAndUnusedTexturesGo) {
    TextureCache cache(Target->Handle());
    Engine::SpritePtr sprite = Engine::Resources::LoadSprite("Sprites/quadrants");
    ASSERT_NE(sprite, nullptr);
    for (int size = 101; size <= 111; ++size) {
        const Engine::DrawableTexture* drawable = cache.Get(*sprite, size, size, false);
        ASSERT_NE(drawable, nullptr);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.Size(), 1u) << "101..111 pixels share one bucket";
    cache.Get(*sprite, 110, 110, true);
    cache.Get(*sprite, 200, 200, false);
    EXPECT_EQ(cache.Size(), 3u) << "grey and a larger size are their own textures";

    // Held at a new size, the bucket's picture is redone at exactly that size, on a worker.
    for (int frame = 0; frame <= TextureCache::RERASTERIZE_AFTER_DRAWS; ++frame) cache.Get(*sprite, 110, 110, false);
    EXPECT_NE(cache.Get(*sprite, 110, 110, false)->Width, 110) << "the old picture shows while the new one is made";
    LandWorkersPictures();
    EXPECT_EQ(cache.Get(*sprite, 110, 110, false)->Width, 110);
    EXPECT_EQ(cache.Get(*sprite, 40000, 20000, false)->Width, Engine::MAX_TEXTURE_SIZE) << "huge sizes are capped";

    for (uint64_t frame = 0; frame < 2 * Engine::UsageCache<int, int>::EVICT_AFTER_FRAMES; ++frame) {
        cache.Get(*sprite, 200, 200, false);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.Size(), 1u) << "only the texture still in use is kept";
}

// A dialog's pop, from 80% past its size and back: a picture at the first size, then the near
// buckets borrow it until the size rests, where it is redone exactly.
TEST_F(RenderTest, PopRasterisesAtItsFirstSizeAndWhereItRests) {
    TextureCache cache(Target->Handle());
    Engine::SpritePtr sprite = Engine::Resources::LoadSprite("Sprites/quadrants");
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(cache.Get(*sprite, 160, 160, false), nullptr);
    const uint64_t first = cache.RasterizedPixels();
    for (int size : {172, 184, 196, 204, 208, 204, 200}) {
        ASSERT_NE(cache.Get(*sprite, size, size, false), nullptr);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.RasterizedPixels(), first) << "every step of the pop borrows the first picture";
    for (int frame = 0; frame <= TextureCache::RERASTERIZE_AFTER_DRAWS; ++frame) cache.Get(*sprite, 200, 200, false);
    LandWorkersPictures();
    EXPECT_EQ(cache.Get(*sprite, 200, 200, false)->Width, 200);
    EXPECT_EQ(cache.RasterizedPixels(), first + 200u * 200u);
}

// Art asked for ahead is made on a worker: nothing but the small one-colour probe is rasterised
// until it lands, and the frame that then draws it makes nothing.
TEST_F(RenderTest, PreparedArtIsMadeOnAWorker) {
    TextureCache cache(Target->Handle());
    Engine::SpritePtr sprite = Engine::Resources::LoadSprite("Sprites/quadrants");
    ASSERT_NE(sprite, nullptr);
    cache.Prepare(*sprite, 300, 300, false);
    const uint64_t probe = cache.RasterizedPixels();
    EXPECT_LE(probe, uint64_t(TextureCache::SOLID_PROBE_SIDE) * TextureCache::SOLID_PROBE_SIDE);
    LandWorkersPictures();
    EXPECT_EQ(cache.RasterizedPixels(), probe + 300u * 300u);
    const Engine::DrawableTexture* drawable = cache.Get(*sprite, 300, 300, false);
    ASSERT_NE(drawable, nullptr);
    EXPECT_EQ(drawable->Width, 300);
    EXPECT_EQ(cache.RasterizedPixels(), probe + 300u * 300u);
}

// Art whose file is gone or broken by the time its resting size is redone keeps the picture it
// has, with one error line however long it is drawn so.
TEST_F(RenderTest, ArtThatCannotBeRedoneKeepsItsPictureWithOneLine) {
    TextureCache cache(Target->Handle());
    const std::filesystem::path sprites = Dir / "Sprites";
    struct Case {
        std::string Name;
        std::function<void()> BreakFile;
        std::string Line;
    };
    for (const Case& broken : std::vector<Case>{
             {"gone", [&] { std::filesystem::remove(sprites / "gone.svg"); }, "does not exist"},
             {"broken", [&] { std::ofstream(sprites / "broken.svg") << "not a picture"; }, "cannot redraw sprite"}}) {
        WriteSvg(broken.Name, R"(<rect width="100" height="50" fill="#ff0000"/>)");
        Engine::SpritePtr sprite = Engine::Resources::LoadSprite("Sprites/" + broken.Name);
        ASSERT_NE(cache.Get(*sprite, 160, 160, false), nullptr);
        broken.BreakFile();
        ExpectError(broken.Line);
        for (int frame = 0; frame <= 3 * TextureCache::RERASTERIZE_AFTER_DRAWS; ++frame) {
            const Engine::DrawableTexture* drawable = cache.Get(*sprite, 150, 150, false);
            ASSERT_NE(drawable, nullptr) << broken.Name;
            EXPECT_EQ(drawable->Width, 160) << broken.Name;
            LandWorkersPictures();
        }
        const auto saying = [&](const std::string& error) { return error.find(broken.Line) != std::string::npos; };
        EXPECT_EQ(std::count_if(ErrorLines.begin(), ErrorLines.end(), saying), 1) << broken.Name;
    }
}

TEST_F(RenderTest, OpaqueSingleColourSpriteNeedsNoTexture) {
    TextureCache cache(Target->Handle());
    const Engine::DrawableTexture* white = cache.Get(*Engine::Resources::LoadSprite("Sprites/white"), 64, 64, false);
    const Engine::DrawableTexture* quadrants = cache.Get(*Engine::Resources::LoadSprite("Sprites/quadrants"), 64, 64, false);
    ASSERT_TRUE(white && quadrants);
    EXPECT_TRUE(white->IsSolid);
    EXPECT_EQ(white->Texture, nullptr);
    EXPECT_FALSE(quadrants->IsSolid);
    EXPECT_NE(quadrants->Texture, nullptr);
    EXPECT_EQ(quadrants->Width, 64);

    // 140 x 80 drawn 140 x 95: rasterised 167 wide to cover it, the last column partly covered.
    std::ofstream(Dir / "Sprites" / "bar.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="140" height="80">)"
                                               << R"(<rect width="140" height="80" fill="#ffffff"/></svg>)";
    const Engine::DrawableTexture* bar = cache.Get(*Engine::Resources::LoadSprite("Sprites/bar"), 140, 95, false);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsSolid) << "stretched to another shape, still one colour";
}

// The dialogs' backdrop, one white pixel stretched over a phone's screen, is told one colour from
// a small raster: no screen-sized picture is made for it, in colour or grey, nor at a new size.
TEST_F(RenderTest, StretchedOneColourArtMakesNoLargeRaster) {
    Engine::Resources::SetRoot(TINTROVE_SOURCE_RESOURCES);
    TextureCache cache(Target->Handle());
    Engine::SpritePtr backdrop = Engine::Resources::LoadSprite("Sprites/ui/pixel");
    ASSERT_NE(backdrop, nullptr);
    for (bool grey : {false, true}) {
        const Engine::DrawableTexture* drawable = cache.Get(*backdrop, 1080, 1920, grey);
        ASSERT_NE(drawable, nullptr);
        EXPECT_TRUE(drawable->IsSolid);
        EXPECT_EQ(drawable->Texture, nullptr);
    }
    const uint64_t made = cache.RasterizedPixels();
    EXPECT_LE(made, 2u * TextureCache::SOLID_PROBE_SIDE * TextureCache::SOLID_PROBE_SIDE);
    ASSERT_NE(cache.Get(*backdrop, 547, 3, false), nullptr); // a divider line
    EXPECT_EQ(cache.RasterizedPixels(), made);
}

// What the small raster tells one colour must be that colour at full screen, for every sprite we ship.
TEST_F(RenderTest, ShippedArtToldOneColourIsOneColourAtFullScreen) {
    const std::filesystem::path root = TINTROVE_SOURCE_RESOURCES;
    Engine::Resources::SetRoot(root);
    TextureCache cache(Target->Handle());
    int solid = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(root / "Sprites")) {
        if (file.path().extension() != ".svg") continue;
        const std::string path = std::filesystem::relative(file.path(), root).replace_extension().string();
        Engine::SpritePtr sprite = Engine::Resources::LoadSprite(path);
        ASSERT_NE(sprite, nullptr) << path;
        const Engine::DrawableTexture* drawable = cache.Get(*sprite, 64, 64, false);
        ASSERT_NE(drawable, nullptr) << path;
        if (!drawable->IsSolid) continue;
        ++solid;
        std::string error;
        Engine::SurfacePtr full = Engine::RasterizeSprite(*sprite, 1080, 1920, error);
        SDL_Color color{};
        ASSERT_TRUE(full && Engine::FindSolidColor(*full, color)) << path << " is more than one colour at 1080x1920";
        EXPECT_TRUE(Near(color, drawable->Solid, 0)) << path << ": " << color << " against " << drawable->Solid;
    }
    EXPECT_GE(solid, 1) << "the backdrop's pixel is one colour";
}
