/*
 * Checks how labels are drawn by reading pixels back, without asking the text code about its
 * layout. AddText puts a label in the centred box, Render draws it, and InkIn returns the number
 * and the bounds of the pixels that are not black in a given rectangle. Alignment, wrapping, scale
 * and shadow are then judged from those bounds and from pixel colours. The limits leave a few
 * pixels of slack, since the exact edge of a glyph is not what is tested.
 */
#include "RenderFixture.h"

using Engine::Text;
using Engine::TextAlign;

namespace {
// The bounds start inside out, so the first inked pixel sets all four. Without ink they keep these
// start values, so they mean something only when Count is above zero.
struct Ink {
    int Count = 0;
    int MinX = 1 << 30, MaxX = -1, MinY = 1 << 30, MaxY = -1;
};
} // namespace

// Labels in an 800 x 200 unit box at the centre: 400 x 100 pixels from (70, 430).
class TextTest : public RenderTest {
protected:
    static constexpr int LEFT = 70, TOP = 430, BOX_WIDTH = 400, BOX_HEIGHT = 100;

    Text* AddText(const std::string& content, TextAlign align, float fontSize = 48) {
        Text* text = Node("label", nullptr, {0, 0}, {800, 200})->AddComponent<Text>();
        text->Content = content;
        text->Align = align;
        text->FontSize = fontSize;
        // Pure red leaves green and blue at zero, even where a glyph's edge is blended with the
        // black background.
        text->Color = {1, 0, 0};
        return text;
    }

    // The right and bottom ends of the scanned area are exclusive, but the bounds returned are
    // inclusive: ink in columns 70 to 79 gives MinX 70 and MaxX 79.
    Ink InkIn(int left, int top, int width, int height) const {
        Ink ink;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x) {
                if (IsBackground(Target->PixelAt(x, y))) continue;
                ++ink.Count;
                ink.MinX = std::min(ink.MinX, x), ink.MaxX = std::max(ink.MaxX, x);
                ink.MinY = std::min(ink.MinY, y), ink.MaxY = std::max(ink.MaxY, y);
            }
        return ink;
    }
};

TEST_F(TextTest, LabelInksItsBoxInItsColour) {
    AddText("Level 12", TextAlign::Center);
    Render();
    Ink ink = InkIn(LEFT, TOP, BOX_WIDTH, BOX_HEIGHT);
    EXPECT_GT(ink.Count, 200);
    EXPECT_EQ(InkIn(0, 0, WIDTH, TOP).Count, 0) << "nothing above the box";
    // Starts at row 530 and covers the remaining 960 - 430 - 100 = 430 rows.
    EXPECT_EQ(InkIn(0, TOP + BOX_HEIGHT, WIDTH, HEIGHT - TOP - BOX_HEIGHT).Count, 0) << "nothing below the box";
    // Centred vertically: the 24-pixel glyphs sit around the box's middle row.
    EXPECT_LT(ink.MinY, TOP + BOX_HEIGHT / 2);
    EXPECT_GT(ink.MaxY, TOP + BOX_HEIGHT / 2);
    for (int y = ink.MinY; y <= ink.MaxY; ++y)
        for (int x = ink.MinX; x <= ink.MaxX; ++x)
            if (SDL_Color p = Target->PixelAt(x, y); !IsBackground(p)) {
                ASSERT_TRUE(p.g == 0 && p.b == 0) << p;
            }
}

TEST_F(TextTest, AlignmentPlacesTheLineInTheBox) {
    struct Case {
        TextAlign Align;
        bool NearLeft, NearRight;
    } cases[] = {{TextAlign::Left, true, false}, {TextAlign::Center, false, false}, {TextAlign::Right, false, true}};
    for (const Case& c : cases) {
        Text* text = AddText("Undo", c.Align);
        Render();
        // Scans the full screen width, not just the box, so that ink sticking out sideways would
        // show in the bounds.
        Ink ink = InkIn(0, TOP, WIDTH, BOX_HEIGHT);
        ASSERT_GT(ink.Count, 0);
        EXPECT_EQ(ink.MinX - LEFT < 8, c.NearLeft) << int(c.Align) << " left edge " << ink.MinX;
        EXPECT_EQ(LEFT + BOX_WIDTH - ink.MaxX < 8, c.NearRight) << int(c.Align) << " right edge " << ink.MaxX;
        if (c.Align == TextAlign::Center) {
            // Compares the gaps on both sides. The box's last column is 70 + 400 - 1 = 469, so ink
            // from 240 to 299 would leave 170 pixels on each side.
            EXPECT_NEAR(ink.MinX - LEFT, LEFT + BOX_WIDTH - 1 - ink.MaxX, 4);
        }
        Engine::Destroy(&text->GetGameObject());
        // An empty frame lets the removal take effect, so this label's ink is not counted in the
        // next case.
        Engine::Runtime::Frame(0);
    }
}

TEST_F(TextTest, LongLabelWrapsAtTheBoxWidth) {
    Text* text = AddText("Watch a video to get one more tube for this level", TextAlign::Center);
    Render();
    Ink wrapped = InkIn(0, 0, WIDTH, HEIGHT);
    EXPECT_GE(wrapped.MinX, LEFT);
    EXPECT_LT(wrapped.MaxX, LEFT + BOX_WIDTH);
    EXPECT_GT(wrapped.MaxY - wrapped.MinY, 40) << "two lines of 24-pixel text or more";

    // 2000 units are 1000 pixels on a 540 pixel screen. Only the height is checked below, so it
    // would not matter if the line's ends were cut off.
    text->Transform().SizeDelta = {2000, 200}; // wider than the screen: one line
    Render();
    Ink single = InkIn(0, 0, WIDTH, HEIGHT);
    EXPECT_LT(single.MaxY - single.MinY, 30);
}

TEST_F(TextTest, LabelSizeFollowsFontSizeAndScale) {
    Text* text = AddText("Tintrove", TextAlign::Center, 48);
    Render();
    Ink normal = InkIn(0, 0, WIDTH, HEIGHT);
    // Scales the same label and leaves its font size alone, so both measurements are of the same
    // text and differ only by the transform.
    text->GetGameObject().Transform().LocalScale = {0.5f, 0.5f, 1};
    Render();
    Ink half = InkIn(0, 0, WIDTH, HEIGHT);
    EXPECT_NEAR(half.MaxX - half.MinX, (normal.MaxX - normal.MinX) / 2.0, 3);
    EXPECT_NEAR(half.MaxY - half.MinY, (normal.MaxY - normal.MinY) / 2.0, 3);
}

TEST_F(TextTest, AShadowDrawsUnderTheLabelAtItsOffset) {
    Text* text = AddText("Level", TextAlign::Center, 96);
    // Label and shadow share no colour channel, so the thresholds below tell solid red from solid
    // blue and leave blended edge pixels out of both counts.
    text->ShadowColor = {0, 0, 1, 1};
    text->ShadowOffset = {20, -20}; // ten pixels right and down at this scale
    Render();
    Ink ink = InkIn(0, 0, WIDTH, HEIGHT);
    int blue = 0, red = 0, blueBeyondRed = 0;
    for (int y = ink.MinY; y <= ink.MaxY; ++y)
        for (int x = ink.MinX; x <= ink.MaxX; ++x) {
            SDL_Color p = Target->PixelAt(x, y);
            if (p.b > 200 && p.r < 50) {
                ++blue;
                // The ink bounds cover label and shadow together. The shadow reaches ten pixels
                // further right and down, so the last ten columns and rows are where it shows
                // without the label.
                if (x > ink.MaxX - 10 || y > ink.MaxY - 10) ++blueBeyondRed;
            }
            if (p.r > 200 && p.b < 50) ++red;
        }
    EXPECT_GT(red, 200) << "the label stays on top";
    EXPECT_GT(blue, 100);
    EXPECT_GT(blueBeyondRed, 0) << "the shadow reaches past the label to the lower right";
}
