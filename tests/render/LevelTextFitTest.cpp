#include "RenderFixture.h"
#include "engine/ui/Text.h"
#include "puzzle/UIPlay.h"

// The level number's box on the play screen: 400 x 110 units, bold.
TEST_F(RenderTest, LevelNumbersOfEveryLengthStayOnOneLine) {
    constexpr float BOX_WIDTH = 400, PIXELS_PER_UNIT = 0.5f;
    for (const char* shown : {"1", "99999", "100000", "1000001"}) {
        SCOPED_TRACE(shown);
        Engine::GameObject* node = Node(shown, nullptr, {0, 0}, {BOX_WIDTH, 110});
        auto* text = node->AddComponent<Engine::Text>();
        text->Content = shown;
        text->Bold = true;
        text->Color = {1, 0, 0};
        text->FontSize = UIPlay::LevelFontSize(shown, BOX_WIDTH);
        Render();
        int top = HEIGHT, bottom = -1;
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x)
                if (!IsBackground(Target->PixelAt(x, y))) top = std::min(top, y), bottom = std::max(bottom, y);
        ASSERT_GE(bottom, top) << "nothing drawn";
        // One line of digits is shorter than the font size; a wrapped number is about twice that.
        EXPECT_LT(bottom - top, text->FontSize * PIXELS_PER_UNIT);
        node->SetActive(false);
    }
}
