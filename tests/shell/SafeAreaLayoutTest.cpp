#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "puzzle/UIPlay.h"
#include "puzzle/WinPopup.h"
#include "shell/DialogManager.h"
#include "shell/GameController.h"
#include "shell/Popup.h"
#include "shell/dialogs/DialogOption.h"
#include "shell/dialogs/DialogSetting.h"
#include "shell/shop/DialogShop.h"
#include "support/GameFixture.h"

namespace {
class SafeAreaLayoutTest : public GameFixture {
protected:
    // The world rectangle (min, max) a transform covers.
    static std::pair<Engine::Vector2, Engine::Vector2> WorldBox(Engine::RectTransform& transform) {
        Engine::Rect local = transform.LocalRect();
        Engine::Vector2 a = transform.WorldMatrix().Apply({local.x, local.y});
        Engine::Vector2 b = transform.WorldMatrix().Apply({local.x + local.width, local.y + local.height});
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
    // Every shown button under `root` lies inside the safe area; in a scrolling list, the part of
    // it the list's viewport shows (a row scrolled out of sight is reached by scrolling).
    void ExpectButtonsInside(Engine::GameObject& root, const std::string& what) {
        std::vector<Engine::Button*> buttons;
        root.GetComponentsInChildren(buttons);
        ASSERT_FALSE(buttons.empty()) << what;
        Engine::Vector2 screen = Platform->Screen;
        Engine::Rect safe = *Platform->Safe;
        // The safe area's corners in world units (its origin is bottom-left, the pointer's top-left).
        Engine::Vector2 low = Engine::Canvas::ScreenToWorld({safe.x, screen.y - safe.y});
        Engine::Vector2 high = Engine::Canvas::ScreenToWorld({safe.x + safe.width, screen.y - safe.y - safe.height});
        for (Engine::Button* button : buttons) {
            auto [from, to] = WorldBox(button->Transform());
            for (Engine::GameObject* up = button->GetGameObject().Parent(); up; up = up->Parent()) {
                if (!up->GetComponent<Engine::Mask>()) continue;
                auto [viewFrom, viewTo] = WorldBox(up->Transform());
                from = {std::max(from.x, viewFrom.x), std::max(from.y, viewFrom.y)};
                to = {std::min(to.x, viewTo.x), std::min(to.y, viewTo.y)};
            }
            if (from.x >= to.x || from.y >= to.y) continue; // scrolled out of sight
            for (Engine::Vector2 world : {from, to})
                EXPECT_TRUE(world.x >= low.x - 1e-4f && world.x <= high.x + 1e-4f && world.y >= low.y - 1e-4f && world.y <= high.y + 1e-4f)
                    << what << ": " << button->GetGameObject().Name << " reaches (" << world.x << ", " << world.y << ")";
        }
    }
    void Open(Popup* popup) {
        ASSERT_NE(popup, nullptr);
        popup->Show();
        Seconds(1);
    }
};

TEST_F(SafeAreaLayoutTest, OnANotchedPhoneEveryButtonOfTheHudAndTheDialogsIsInsideTheSafeArea) {
    // The phone turns out to be a notched one, while the game runs: upright (notch above, home
    // bar below) and turned (notch at the side).
    const struct {
        const char* Name;
        Engine::Vector2 Screen;
        Engine::Rect Safe;
    } phones[] = {
        {"upright", {1080, 2400}, {0, 132, 1080, 2148}},
        {"turned", {2400, 1080}, {132, 63, 2136, 1017}},
    };
    for (const auto& phone : phones) {
        SCOPED_TRACE(phone.Name);
        StartAt(7);
        Platform->Screen = phone.Screen;
        Platform->Safe = phone.Safe;
        Frames(2);
        Engine::GameObject& hud = *Play()->GetGameObject().Find("Hud");
        EXPECT_NEAR(hud.Transform().AnchorMax.y, (phone.Safe.y + phone.Safe.height) / phone.Screen.y, 1e-6);
        ExpectButtonsInside(hud, "HUD");

        Open(GameController::DialogManager->DialogOption());
        ExpectButtonsInside(GameController::DialogManager->DialogOption()->GetGameObject(), "options");
        Open(GameController::DialogManager->DialogSetting());
        ExpectButtonsInside(GameController::DialogManager->DialogSetting()->GetGameObject(), "settings");
        Open(GameController::DialogManager->DialogShop());
        ExpectButtonsInside(GameController::DialogManager->DialogShop()->GetGameObject(), "shop");
        GameController::DialogManager->HideAllDialog();

        Play()->UiPlay->WinPopup->Show();
        Seconds(1);
        ExpectButtonsInside(Play()->UiPlay->WinPopup->GetGameObject(), "win popup");
        Play()->UiPlay->WinPopup->Hide();
        Seconds(1);
    }
}
} // namespace
