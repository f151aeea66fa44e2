#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/script/ObjectPath.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Renderer.h"
#include "sdk/ads/DemoAdService.h"
#include "support/GameFixture.h"
#include "support/WorldRects.h"

// The demo banner drawn by the real renderer on screens of every shape. With TINTROVE_AD_SHOTS set
// to a folder, each drawn screen is also written there as a PNG.
namespace {
class AdOverlayLookTest : public GameFixture {
protected:
    struct PixelBox {
        int Left = 0, Top = 0, Right = 0, Bottom = 0; // inclusive, y down
    };
    // The banner's rectangle on screen, in pixels.
    static PixelBox OnScreen(const Engine::RectTransform& rect) {
        Engine::Rect local = rect.LocalRect();
        Engine::Vector2 low = Engine::Canvas::WorldToScreen(rect.WorldMatrix().Apply({local.x, local.y}));
        Engine::Vector2 high = Engine::Canvas::WorldToScreen(rect.WorldMatrix().Apply({local.x + local.width, local.y + local.height}));
        return {int(std::lround(low.x)), int(std::lround(high.y)), int(std::lround(high.x)) - 1, int(std::lround(low.y)) - 1};
    }
    // The pixels of the banner art's yellow badge, below the strip's yellow top line.
    static std::optional<PixelBox> Badge(const Engine::Offscreen& target, const PixelBox& banner, int skipTop) {
        std::optional<PixelBox> found;
        for (int y = banner.Top + skipTop; y <= banner.Bottom; ++y)
            for (int x = banner.Left; x <= banner.Right; ++x) {
                SDL_Color c = target.PixelAt(x, y);
                if (std::abs(c.r - 0xff) > 24 || std::abs(c.g - 0xd1) > 24 || std::abs(c.b - 0x66) > 24) continue;
                if (!found) found = PixelBox{x, y, x, y};
                found->Left = std::min(found->Left, x);
                found->Right = std::max(found->Right, x);
                found->Top = std::min(found->Top, y);
                found->Bottom = std::max(found->Bottom, y);
            }
        return found;
    }
};

TEST_F(AdOverlayLookTest, TheBannerKeepsItsArtRoundAndStandsInTheSafeAreaOnEveryScreen) {
    StartAt(0);
    Seconds(1.2f);
    ASSERT_TRUE(DemoAds::Service::BannerShown());
    Engine::GameObject* banner = Engine::ObjectPath::Find("DemoAdOverlayCanvas/SafeArea/Banner");
    ASSERT_NE(banner, nullptr);
    const WorldRects::ScreenCase screens[] = {
        {"tablet_landscape", {2048, 1536}, std::nullopt},
        {"tv_landscape", {1920, 1080}, std::nullopt},
        {"tablet_portrait", {1536, 2048}, std::nullopt},
        {"notched_phone", {1080, 2400}, Engine::Rect{0, 132, 1080, 2148}},
        {"notched_phone_turned", {2400, 1080}, Engine::Rect{132, 60, 2136, 1020}},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.Name);
        Platform->Screen = s.Screen;
        Platform->Safe = s.Safe;
        Frames(2);
        Engine::Offscreen target(int(s.Screen.x), int(s.Screen.y));
        ASSERT_TRUE(target.IsValid());
        Engine::Renderer draw(target.Handle());
        draw.Draw();
        if (const char* folder = std::getenv("TINTROVE_AD_SHOTS")) {
            std::filesystem::create_directories(folder);
            EXPECT_EQ(target.SavePng((std::filesystem::path(folder) / (std::string(s.Name) + ".png")).string()), "");
        }

        // On the safe area's bottom edge, across its whole width.
        Engine::Rect safe = Platform->SafeArea();
        PixelBox strip = OnScreen(banner->Transform());
        EXPECT_NEAR(strip.Bottom + 1, s.Screen.y - safe.y, 1);
        EXPECT_NEAR(strip.Left, safe.x, 1);
        EXPECT_NEAR(strip.Right + 1, safe.x + safe.width, 1);

        // The round badge is drawn round, whatever the strip's width.
        const int skipTop = int(std::ceil(strip.Bottom - strip.Top) * 0.1f);
        std::optional<PixelBox> badge = Badge(target, strip, skipTop);
        ASSERT_TRUE(badge.has_value());
        float width = float(badge->Right - badge->Left + 1), height = float(badge->Bottom - badge->Top + 1);
        EXPECT_GT(height, 10);
        EXPECT_NEAR(width / height, 1, 0.08f) << width << " x " << height << " pixels";
    }
}
} // namespace
