#include <gtest/gtest.h>

#include <set>

#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/AdditionButton.h"
#include "shell/base/DataResources.h"
#include "shell/DialogManager.h"
#include "shell/GameController.h"
#include "sdk/ads/DemoAdService.h"
#include "support/GameFixture.h"

namespace {
using Effect = AdditionButton::EFFECT_TYPE;
constexpr const char* CLICK = DATA_RESOURCES::AUDIO::EFFECT_CLICK;

class AdditionButtonTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartAt(0);
    }
    // A button with press feedback, on a canvas above the game.
    AdditionButton& Make(Effect effect) {
        Engine::GameObject* object = Engine::GameObject::Create("Pressable", MakeCanvas(100));
        object->Transform().SizeDelta = {200, 100};
        object->AddComponent<Engine::Image>();
        object->AddComponent<Engine::Button>();
        auto* feedback = object->AddComponent<AdditionButton>();
        feedback->EffectType = effect;
        return *feedback;
    }
    void Send(Engine::EventSystem::Phase phase, const AdditionButton& button) {
        Engine::EventSystem::Queue(phase, button.Transform().WorldCenter());
        Frames(1);
    }
    static bool ScaledTo(const AdditionButton& button, float scale) {
        Engine::Vector3 s = button.Transform().LocalScale;
        return std::abs(s.x - scale) < 1e-4f && std::abs(s.y - scale) < 1e-4f && std::abs(s.z - scale) < 1e-4f;
    }
};

TEST_F(AdditionButtonTest, HoldingShrinksOnUnscaledTimeAQuickTapEndsAtRestAndEveryClickSounds) {
    struct Case {
        Effect Type;
        float Held;
    };
    for (const Case& c : {Case{Effect::NORMAL, AdditionButton::PRESSED_SCALE}, Case{Effect::NOEFF, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        AdditionButton& button = Make(c.Type);
        size_t clicks = Sounds(CLICK);
        Engine::Time::SetTimeScale(0); // the game is paused; the feedback is not
        Send(Engine::EventSystem::Phase::Down, button);
        Frames(12);
        EXPECT_TRUE(ScaledTo(button, c.Held));
        Send(Engine::EventSystem::Phase::Up, button);
        Frames(12);
        EXPECT_TRUE(ScaledTo(button, 1));

        Send(Engine::EventSystem::Phase::Down, button);
        Send(Engine::EventSystem::Phase::Up, button); // the shrink is still running
        Frames(22);
        EXPECT_TRUE(ScaledTo(button, 1));
        EXPECT_EQ(Sounds(CLICK), clicks + 2);
        Engine::Time::SetTimeScale(1);
    }
}

TEST_F(AdditionButtonTest, HiddenWhileHeldItReopensAtRestAndTheLateReleaseDoesNotClick) {
    AdditionButton& button = Make(Effect::NORMAL);
    size_t clicks = Sounds(CLICK);
    Send(Engine::EventSystem::Phase::Down, button);
    Frames(5);
    ASSERT_LT(button.Transform().LocalScale.x, 1);
    button.GetGameObject().SetActive(false);
    Frames(2);
    button.GetGameObject().SetActive(true);
    EXPECT_TRUE(ScaledTo(button, 1));
    Frames(20);
    EXPECT_TRUE(ScaledTo(button, 1));
    Send(Engine::EventSystem::Phase::Up, button);
    EXPECT_EQ(Sounds(CLICK), clicks);
}

// Every button of the play screen and the dialogs, but not the tubes, whose taps have sounds of their own.
TEST_F(AdditionButtonTest, EveryHudAndDialogButtonPlaysTheClickSound) {
    DialogManager& dialogs = *GameController::DialogManager;
    ASSERT_NE(dialogs.DialogOption(), nullptr);
    ASSERT_NE(dialogs.DialogSetting(), nullptr);
    ASSERT_NE(dialogs.DialogShop(), nullptr);
    Seconds(1.5f); // the rewarded buttons turn ready at their next check, once the ads have loaded
    std::set<std::string> clicked;
    for (Engine::Button* button : Engine::SceneManager::FindObjectsOfType<Engine::Button>(true)) {
        if (button->GetComponent<Bottle>()) continue;
        Engine::GameObject* root = &button->GetGameObject();
        while (root->Parent()) root = root->Parent();
        if (root->Name == "DemoAdOverlayCanvas") continue; // the ads' own, not the game's
        SCOPED_TRACE(button->Name());
        // Shown as it is when tapped: its dialog open, the win popup up.
        for (Engine::GameObject* node = &button->GetGameObject(); node; node = node->Parent()) node->SetActive(true);
        size_t before = Sounds(CLICK);
        button->Click();
        EXPECT_EQ(Sounds(CLICK), before + 1);
        DemoAds::Service::CloseShown(); // an ad button's card, which would pause the game's sounds
        clicked.insert(button->Name());
        Frames(1);
    }
    for (const char* name : {"ButtonMenu", "ButtonReplay", "ButtonUndo", "ButtonMoreBotte", "ButtonNext", "ButtonClose",
                             "ButtonSetting", "ButtonSound", "ButtonVibrate", "ButtonHome", "ButtonTube", "ButtonThemes",
                             "ButtonRandom", "ButtonAds", "Tube0", "Theme5"})
        EXPECT_EQ(clicked.count(name), 1u) << name;
}

} // namespace
