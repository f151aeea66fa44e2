/*
 * Requests dialogs from the manager by accessor and checks what it builds, lists, counts and
 * hides. An accessor creates its dialog, inactive, on the first call and hands the same object
 * back after that; showing it is a separate step. The tests share the fixture's Manager and its
 * Logged messages, and step frames by hand. The last one goes from a scene path to a button, then
 * back from a raycast at its centre to the button that would take the tap.
 */
#include "DialogFixture.h"
#include "shell/shop/DialogShop.h"
#include "engine/input/EventSystem.h"
#include "engine/script/ObjectPath.h"
#include "engine/ui/Button.h"
#include "shell/Popup.h"
#include "shell/dialogs/DialogLoad.h"
#include "shell/dialogs/DialogOption.h"
#include "shell/dialogs/DialogSetting.h"

using DialogManagerTest = DialogFixture;

TEST_F(DialogManagerTest, CreatesEachDialogOnceInactiveUnderTheContainer) {
    EXPECT_EQ(Manager->GetNumberActiveDialog(), 0);
    EXPECT_TRUE(Manager->ListDialogs.empty());

    DialogOption* option = Manager->DialogOption();
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(Manager->DialogOption(), option);
    EXPECT_FALSE(option->GetGameObject().ActiveSelf());
    EXPECT_EQ(option->GetGameObject().Parent(), &Manager->ParentDialog->GetGameObject());
    EXPECT_EQ(Manager->GetNumberActiveDialog(), 0);
    ASSERT_EQ(Manager->ListDialogs.size(), 1u);
    EXPECT_TRUE(Manager->ListDialogs[0] == option);
}

TEST_F(DialogManagerTest, RecreatesADialogWhoseObjectIsGone) {
    Engine::Destroy(&Manager->DialogSetting()->GetGameObject());
    Frames(1);
    DialogSetting* again = Manager->DialogSetting();
    ASSERT_NE(again, nullptr);
    // The entry of the destroyed dialog keeps its place at index 0 and the new one is appended, so
    // an index into the list stays valid after a dialog is rebuilt.
    EXPECT_EQ(Manager->ListDialogs.size(), 2u);
    EXPECT_TRUE(Manager->ListDialogs[1] == again);
}

TEST_F(DialogManagerTest, CountsAndHidesOnlyTheActiveDialogs) {
    Manager->DialogLoad()->Show(nullptr);
    Manager->DialogOption()->Show();
    // Requested but not shown: it is listed and stays out of the count, hence three entries below
    // but two active dialogs.
    Manager->DialogSetting();
    EXPECT_EQ(Manager->GetNumberActiveDialog(), 2);
    Manager->HideAllDialog();
    EXPECT_EQ(Manager->GetNumberActiveDialog(), 0);
    EXPECT_EQ(Manager->ListDialogs.size(), 3u);
}

TEST_F(DialogManagerTest, AMissingOrWrongTemplateGivesNoDialogAndOneLogLine) {
    ExpectError("SettingPrefab 'DialogOption' builds a different dialog");
    ExpectError("ShopPrefab is not set");
    // The wrong template builds an options dialog where settings were asked for. The request must
    // give null and leave nothing behind in the list.
    Manager->SettingPrefab = DialogTemplates::Option();
    EXPECT_EQ(Manager->DialogSetting(), nullptr);
    Manager->ShopPrefab = Engine::Prefab{};
    EXPECT_EQ(Manager->DialogShop(), nullptr);
    EXPECT_EQ(Logged.size(), 2u);
    EXPECT_TRUE(Manager->ListDialogs.empty());
}

// The paths the script driver taps; nothing of the dialog covers them.
TEST_F(DialogManagerTest, EveryDocumentedButtonPathIsATapTarget) {
    const char* const paths[] = {
        "GameController/DialogManager/Dialogs/DialogOption/Group/ButtonSetting",
        "GameController/DialogManager/Dialogs/DialogOption/Group/ButtonShop",
        "GameController/DialogManager/Dialogs/DialogOption/Group/ButtonRate",
        "GameController/DialogManager/Dialogs/DialogOption/Group/ButtonClose",
        "GameController/DialogManager/Dialogs/DialogSetting/Group/List/Content/ButtonSound",
        "GameController/DialogManager/Dialogs/DialogSetting/Group/List/Content/ButtonVibrate",
        "GameController/DialogManager/Dialogs/DialogSetting/Group/List/Content/ButtonSymbols",
        "GameController/DialogManager/Dialogs/DialogSetting/Group/ButtonClose",
        "GameController/DialogManager/Dialogs/DialogShop/Group/ButtonHome",
        "GameController/DialogManager/Dialogs/DialogShop/Group/ButtonTube",
        "GameController/DialogManager/Dialogs/DialogShop/Group/ButtonThemes",
        "GameController/DialogManager/Dialogs/DialogShop/Group/ButtonRandom",
        "GameController/DialogManager/Dialogs/DialogShop/Group/ButtonAds",
        "GameController/DialogManager/Dialogs/DialogShop/Group/SRTubes/Content/Tube0",
        "GameController/DialogManager/Dialogs/DialogShop/Group/SRTubes/Content/Tube5",
    };
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        // Each path starts from the same state. Settings are shown after options and so cover
        // them, which is why a path below DialogOption needs a second Show to bring that dialog
        // back to the front.
        Manager->HideAllDialog();
        Manager->DialogOption()->Show();
        Manager->DialogSetting()->Show();
        if (std::string(path).find("DialogOption") != std::string::npos) Manager->DialogOption()->Show(); // on top
        if (std::string(path).find("DialogShop") != std::string::npos) Manager->DialogShop()->Show();
        // The panel is inactive at first and then scales up, so a raycast before the entrance has
        // ended could miss the button.
        Seconds(0.5f);
        Engine::GameObject* object = Engine::ObjectPath::Find(path);
        ASSERT_NE(object, nullptr);
        auto* button = object->GetComponent<Engine::Button>();
        ASSERT_NE(button, nullptr);
        Engine::Vector2 centre = object->Transform().WorldCenter();
        Engine::Graphic* hit = Engine::EventSystem::Raycast(centre);
        ASSERT_NE(hit, nullptr);
        Engine::Button* tapped = nullptr;
        // The graphic hit may be a child of the button, such as an icon, so the walk goes up to
        // the nearest ancestor with a Button. A panel lying over the target would lead to another
        // button or to none.
        for (Engine::GameObject* node = &hit->GetGameObject(); node && !tapped; node = node->Parent())
            tapped = node->GetComponent<Engine::Button>();
        EXPECT_EQ(tapped, button);
    }
}
