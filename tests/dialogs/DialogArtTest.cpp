#include <gtest/gtest.h>

#include <chrono>

#include "engine/runtime/Workers.h"
#include "shell/DialogManager.h"
#include "shell/GameController.h"
#include "shell/dialogs/DialogOption.h"
#include "shell/dialogs/DialogSetting.h"
#include "shell/shop/DialogShop.h"
#include "support/GameFixture.h"

namespace {
// The game drawn off screen every frame, its workers done before each frame as in a headless run.
class DialogArtTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Platform->DrawsFrames = true;
        StartAt(0);
        // The counter counts pictures landed from workers too: what the options prepare next is
        // asked for here, so that what lands during a pop would be the pop's own.
        Dialogs().PrepareAhead(Dialogs().DialogSetting());
        Dialogs().PrepareAhead(Dialogs().DialogShop());
        DrawFrames(2);
    }
    void DrawFrames(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(Engine::Workers::WaitUntilIdle(std::chrono::seconds(30)));
            Frames(1);
            Platform->Present();
        }
    }
    DialogManager& Dialogs() { return *GameController::DialogManager; }
};

TEST_F(DialogArtTest, FirstFramesOfADialogMakeNoPicturesOnTheMainThread) {
    const struct {
        const char* Name;
        Popup* (*Open)(DialogManager&);
    } cases[] = {
        {"options", [](DialogManager& m) -> Popup* { return m.DialogOption(); }},
        {"shop", [](DialogManager& m) -> Popup* { return m.DialogShop(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Popup* dialog = c.Open(Dialogs());
        ASSERT_NE(dialog, nullptr);
        Dialogs().HideAllDialog();
        DrawFrames(1);
        const auto before = Platform->RasterizedPixels();
        dialog->Show();
        DrawFrames(3); // the pop's first steps
        EXPECT_EQ(Platform->RasterizedPixels(), before);
        DrawFrames(30); // done popping
    }
}
} // namespace
