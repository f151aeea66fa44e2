#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "puzzle/progress/Preference.h"
#include "shell/DialogManager.h"
#include "shell/GameController.h"
#include "shell/PlayerNotice.h"
#include "shell/ProgressDocument.h"
#include "shell/base/FileExchange.h"
#include "shell/dialogs/DialogSetting.h"
#include "support/GameFixture.h"

namespace {
using Engine::PlayerPrefs;

// Keeps what the game handed over and the picker it opened, for the test to answer.
struct FakeFiles : FileExchange {
    std::string Name, Content, Accept;
    std::size_t MaxBytes = 0;
    Picked Waiting;
    void Download(const std::string& name, const std::string&, const std::string& content) override {
        Name = name;
        Content = content;
    }
    void Upload(const std::string& accept, std::size_t maxBytes, Picked picked) override {
        Accept = accept;
        MaxBytes = maxBytes;
        Waiting = std::move(picked);
    }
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

TEST_F(ProgressTransferTest, TheRowsHandOverTheDocumentAndTakeOneBackWholeOrNotAtAll) {
    auto owned = std::make_unique<FakeFiles>();
    FakeFiles& files = *owned;
    FileExchange::Install(std::move(owned));
    StartAt(9);
    const std::string otherLevel = ProgressDocument::Export();
    Record().CurrentLevel = 4;
    Preference::Instance().SaveData();

    DialogSetting& dialog = Settings();
    dialog.ButtonExportProgress->Click();
    EXPECT_EQ(files.Name, DialogSetting::EXPORT_FILE_NAME);
    EXPECT_EQ(files.Content, ProgressDocument::Export()) << "the document the command line writes";

    const struct {
        std::optional<std::string> Content;
        std::string Problem, Why;
    } refused[] = {
        {otherLevel.substr(0, otherLevel.size() / 2), "", "it is not a JSON object"},
        {std::nullopt, "the file is too large", "the file is too large"},
    };
    for (const auto& c : refused) {
        ExpectError("progress not imported: " + c.Why);
        const size_t linesBefore = ErrorLines.size();
        dialog.ButtonImportProgress->Click();
        EXPECT_EQ(files.MaxBytes, ProgressDocument::MAX_BYTES);
        ASSERT_TRUE(files.Waiting);
        files.Waiting(c.Content, c.Problem);
        EXPECT_EQ(ErrorLines.size(), linesBefore + 1) << "one line";
        EXPECT_EQ(PlayerNotice::Shown(), DialogSetting::TEXT_NOT_IMPORTED + c.Why);
        EXPECT_EQ(Record().CurrentLevel, 4) << c.Why;
        EXPECT_EQ(StoredLevel(), 4) << c.Why;
        EXPECT_TRUE(dialog.GetGameObject().ActiveSelf()) << "a refusal leaves the settings open";
    }

    dialog.ButtonImportProgress->Click();
    files.Waiting(otherLevel, "");
    EXPECT_EQ(PlayerNotice::Shown(), DialogSetting::TEXT_IMPORTED);
    EXPECT_EQ(Record().CurrentLevel, 9) << "the live record is the imported one";
    Frames(90);
    ASSERT_NE(Play(), nullptr);
    EXPECT_FALSE(dialog.GetGameObject().ActiveSelf());
    Preference::Instance().SaveData();
    EXPECT_EQ(StoredLevel(), 9) << "the next save keeps the import";
    Seconds(PlayerNotice::SECONDS + 0.5f);
    EXPECT_EQ(PlayerNotice::Shown(), "");
}
} // namespace
