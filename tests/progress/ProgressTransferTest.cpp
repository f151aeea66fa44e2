/*
 * Tests moving the progress out to a file and back in through the settings dialog. A fake file
 * exchange takes the platform's place: it records the download and the offered picker, and a test
 * answers by calling the stored callback itself. The dialog places or withdraws the picker as
 * frames run, so the tests run frames after a change before they look. An import is checked in the
 * notice, the log, the live record and the store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AdsController.h"
#include "ads/AdsManager.h"
#include "engine/input/EventSystem.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "puzzle/progress/Preference.h"
#include "sdk/ads/DemoAdService.h"
#include "shell/DialogManager.h"
#include "shell/GameController.h"
#include "shell/PlayerNotice.h"
#include "shell/ProgressDocument.h"
#include "shell/shop/DialogShop.h"
#include "shell/base/FileExchange.h"
#include "shell/dialogs/DialogSetting.h"
#include "support/GameFixture.h"

namespace {
using Engine::PlayerPrefs;

// Keeps what the game handed over and the picker it offers, and where, for the test to answer.
struct FakeFiles : FileExchange {
    std::string Name, Content, Accept;
    std::size_t MaxBytes = 0;
    // Empty while no picker is offered.
    std::optional<ScreenRect> Where;
    // Withdrawing the picker leaves this callback in place, so Where tells whether a picker is on
    // offer.
    Picked Waiting;
    void Download(const std::string& name, const std::string&, const std::string& content) override {
        Name = name;
        Content = content;
    }
    void OfferUpload(const ScreenRect& where, const std::string& accept, std::size_t maxBytes, Picked picked) override {
        Where = where;
        Accept = accept;
        MaxBytes = maxBytes;
        Waiting = std::move(picked);
    }
    void WithdrawUpload() override { Where.reset(); }
};

class ProgressTransferTest : public GameFixture {
protected:
    DataGame& Record() { return Preference::Instance().DataGame; }
    DialogSetting& Settings() {
        DialogSetting* dialog = GameController::DialogManager->DialogSetting();
        dialog->Show();
        Seconds(0.3f);
        return *dialog;
    }
    // The list wheeled `notches` (y > 0 towards its top), and at rest.
    void Wheel(DialogSetting& dialog, float notches) {
        // One step per frame for twelve frames, aimed at the middle of the list; the second that
        // follows lets the movement die out before positions are measured.
        for (int i = 0; i < 12; ++i) {
            Engine::EventSystem::QueueScroll(dialog.List->Transform().WorldCenter(), {0, notches});
            Frames(1);
        }
        Seconds(1);
    }
    static int StoredLevel() {
        std::string fault;
        std::vector<std::string> repairs;
        return DataGame::FromXml(PlayerPrefs::GetString(Preference::DATA), fault, repairs)->CurrentLevel;
    }
};

TEST_F(ProgressTransferTest, WithoutAWayToMoveFilesTheSettingsOfferNoRows) {
    StartAt(2);
    DialogSetting& dialog = Settings();
    EXPECT_FALSE(dialog.ButtonExportProgress->GetGameObject().ActiveSelf());
    EXPECT_FALSE(dialog.ButtonImportProgress->GetGameObject().ActiveSelf());
}

// The platform's picker lies exactly over the import row while the player can tap the row, and
// nowhere while the row is scrolled away, covered or closed.
TEST_F(ProgressTransferTest, TheImportPickerLiesOverTheRowOnlyWhileTheRowCanBeTapped) {
    auto owned = std::make_unique<FakeFiles>();
    // The exchange is handed over on installing, so this reference is the test's way to it and
    // holds while it stays installed.
    FakeFiles& files = *owned;
    FileExchange::Install(std::move(owned));
    StartAt(2);
    DialogSetting& dialog = Settings();
    Wheel(dialog, -1);
    ASSERT_TRUE(files.Where) << "the row shows at the list's foot";
    const Engine::RectTransform& row = dialog.ButtonImportProgress->Transform();
    const Engine::Rect local = row.LocalRect();
    // Local y grows upwards and screen y downwards, so the top left corner on screen is the local
    // corner at y + height.
    const Engine::Vector2 topLeft = Engine::Canvas::WorldToScreen(row.WorldMatrix().Apply({local.x, local.y + local.height}));
    const Engine::Vector2 bottomRight = Engine::Canvas::WorldToScreen(row.WorldMatrix().Apply({local.x + local.width, local.y}));
    EXPECT_NEAR(files.Where->Left, topLeft.x, 0.5f);
    EXPECT_NEAR(files.Where->Top, topLeft.y, 0.5f);
    EXPECT_NEAR(files.Where->Width, bottomRight.x - topLeft.x, 0.5f);
    EXPECT_NEAR(files.Where->Height, bottomRight.y - topLeft.y, 0.5f);
    EXPECT_EQ(files.Accept, ".json,application/json");

    // The list's content moved down by the last row and a quarter of this one: the row's foot is
    // under the list's edge, where the picker must not reach.
    const Engine::Vector3 content = dialog.List->Content->LocalPosition();
    dialog.List->Content->SetLocalPosition({content.x, content.y - row.Size().y * 1.25f, content.z});
    Frames(1);
    ASSERT_TRUE(files.Where) << "most of the row still shows";
    // Of the 1.25 row heights moved, the last row uses up one and this row loses the other
    // quarter, which leaves 0.75.
    EXPECT_NEAR(files.Where->Height, (bottomRight.y - topLeft.y) * 0.75f, 0.5f);

    DialogShop& shop = *GameController::DialogManager->DialogShop();
    shop.Show();
    Frames(2);
    EXPECT_FALSE(files.Where) << "another dialog covers the row";
    shop.Hide();
    Frames(2);
    EXPECT_TRUE(files.Where) << "uncovered again";
    // Lets a rewarded ad get ready, for at most 180 frames. If none shows, the assertion below
    // ends the test before the picker is judged.
    for (int frame = 0; frame < 180 && !Sloshkit::AdsManager::Instance()->IsHasRewardVideo(); ++frame) Frames(1);
    GameController::AdsController->ShowRewarded("Ads_Undo_Reward", [] {});
    ASSERT_TRUE(DemoAds::Service::FullScreenShown());
    Frames(2);
    EXPECT_FALSE(files.Where) << "an ad covers the screen";
    ASSERT_TRUE(DemoAds::Service::CloseShown());
    Frames(2);
    EXPECT_TRUE(files.Where) << "the ad is gone";

    Wheel(dialog, 1);
    EXPECT_FALSE(files.Where) << "the list's top shows, the row is scrolled away";
    Wheel(dialog, -1);
    ASSERT_TRUE(files.Where);
    dialog.Hide();
    Frames(1);
    EXPECT_FALSE(files.Where) << "the settings are closed";
}

TEST_F(ProgressTransferTest, TheRowsHandOverTheDocumentAndTakeOneBackWholeOrNotAtAll) {
    auto owned = std::make_unique<FakeFiles>();
    FakeFiles& files = *owned;
    FileExchange::Install(std::move(owned));
    StartAt(9);
    // Taken at level 9, before the record moves to 4, so a later import can be told from the
    // current progress.
    const std::string otherLevel = ProgressDocument::Export();
    Record().CurrentLevel = 4;
    // Puts 4 into the store too, which lets a refusal be checked in both places.
    Preference::Instance().SaveData();

    DialogSetting& dialog = Settings();
    Wheel(dialog, -1);
    dialog.ButtonExportProgress->Click();
    EXPECT_EQ(files.Name, DialogSetting::EXPORT_FILE_NAME);
    EXPECT_EQ(files.Content, ProgressDocument::Export()) << "the document the command line writes";

    const struct {
        // Half a document must fail as a whole. Without content, the reason given by the exchange
        // is passed on as it is.
        std::optional<std::string> Content;
        std::string Problem, Why;
    } refused[] = {
        {otherLevel.substr(0, otherLevel.size() / 2), "", "it is not a JSON object"},
        {std::nullopt, "the file is too large", "the file is too large"},
    };
    for (const auto& c : refused) {
        ExpectError("progress not imported: " + c.Why);
        // The log adds up over the cases, so the lines are counted from here.
        const size_t linesBefore = ErrorLines.size();
        // Gives the dialog a frame in which to offer its picker.
        Frames(1);
        EXPECT_EQ(files.MaxBytes, ProgressDocument::MAX_BYTES);
        ASSERT_TRUE(files.Waiting);
        files.Waiting(c.Content, c.Problem);
        EXPECT_EQ(ErrorLines.size(), linesBefore + 1) << "one line";
        EXPECT_EQ(PlayerNotice::Shown(), DialogSetting::TEXT_NOT_IMPORTED + c.Why);
        EXPECT_EQ(Record().CurrentLevel, 4) << c.Why;
        EXPECT_EQ(StoredLevel(), 4) << c.Why;
        EXPECT_TRUE(dialog.GetGameObject().ActiveSelf()) << "a refusal leaves the settings open";
    }

    Frames(1);
    files.Waiting(otherLevel, "");
    EXPECT_EQ(PlayerNotice::Shown(), DialogSetting::TEXT_IMPORTED);
    EXPECT_EQ(Record().CurrentLevel, 9) << "the live record is the imported one";
    Frames(90);
    ASSERT_NE(Play(), nullptr);
    EXPECT_FALSE(dialog.GetGameObject().ActiveSelf());
    // Were the old record still the live one, this save would write level 4 back over the import.
    Preference::Instance().SaveData();
    EXPECT_EQ(StoredLevel(), 9) << "the next save keeps the import";
    // Half a second past the display time, so the notice must be gone.
    Seconds(PlayerNotice::SECONDS + 0.5f);
    EXPECT_EQ(PlayerNotice::Shown(), "");
}
} // namespace
