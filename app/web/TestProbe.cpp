// What the browser test reads of the running game: the board, where its tubes are on the page,
// and a way to win it, so that it can tap like a player and check what the taps did; how the
// game sees the screen (a phone's or not, and where it fits the safe area); where the options
// menu, its store link and its settings are, and the settings' rows that move the progress; the
// notification banner and the game's notice.
#include <emscripten.h>

#include <string>

#include "app/AutoPlayer.h"
#include "app/web/Page.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "puzzle/Bottle.h"
#include "puzzle/PlayController.h"
#include "puzzle/progress/Preference.h"
#include "puzzle/UIPlay.h"
#include "puzzle/WinPopup.h"
#include "puzzle/solver/Solver.h"
#include "shell/DialogManager.h"
#include "shell/GameController.h"
#include "shell/dialogs/DialogConsent.h"
#include "sdk/notifications/NotificationToast.h"
#include "shell/PlayerNotice.h"
#include "shell/dialogs/DialogOption.h"
#include "shell/dialogs/DialogSetting.h"
#include "shell/helpers/CanvasHelper.h"

namespace {
// A point of the world in CSS pixels of the page, as "[x,y]".
std::string PagePoint(const Engine::GameObject& object) {
    const Engine::Vector2 pixels = Engine::Canvas::WorldToScreen(object.Transform().WorldCenter());
    const double ratio = Page::PixelRatio();
    return "[" + std::to_string(pixels.x / ratio) + "," + std::to_string(pixels.y / ratio) + "]";
}

// The anchors the first canvas fits its safe-area child to, as "[minX,minY,maxX,maxY]".
std::string SafeAnchors() {
    for (const auto& helper : CanvasHelper::Helpers()) {
        if (!helper || !helper->SafeAreaTransform) continue;
        const Engine::RectTransform& rect = *helper->SafeAreaTransform;
        return "[" + std::to_string(rect.AnchorMin.x) + "," + std::to_string(rect.AnchorMin.y) + "," +
               std::to_string(rect.AnchorMax.x) + "," + std::to_string(rect.AnchorMax.y) + "]";
    }
    return "null";
}

// While the consent dialog asks, where its answers are: personalised ads, and no usage data
// ("usage") or usage data shared ("share").
std::string ConsentAnswers() {
    DialogManager* dialogs = GameController::DialogManager.Get();
    if (!dialogs || !DialogConsent::HasQuestions()) return "";
    DialogConsent* consent = dialogs->DialogConsent();
    if (!consent || !consent->GetGameObject().ActiveSelf()) return "";
    std::string answers;
    if (consent->AdsQuestion->ActiveSelf()) answers += "\"ads\":" + PagePoint(consent->ButtonPersonalised->GetGameObject());
    if (consent->UsageQuestion->ActiveSelf())
        answers += std::string(answers.empty() ? "" : ",") + "\"usage\":" + PagePoint(consent->ButtonDontShare->GetGameObject()) +
                   ",\"share\":" + PagePoint(consent->ButtonShare->GetGameObject());
    return ",\"consent\":{" + answers + "}";
}

// `text` as a JSON string, less any control characters.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char ch : text) {
        if (ch == '"' || ch == '\\') quoted += '\\';
        if (static_cast<unsigned char>(ch) >= 0x20) quoted += ch;
    }
    return quoted + "\"";
}

// The banner's title while it shows, as a JSON string, or null.
std::string ToastTitle() {
    auto* toast = Engine::SceneManager::FindObjectOfType<Notifications::NotificationToast>(true);
    const Engine::GameObject* banner = toast ? toast->GetGameObject().Find("Banner") : nullptr;
    const Engine::GameObject* title = banner ? banner->Find("Title") : nullptr;
    const auto* text = title ? title->GetComponent<Engine::Text>() : nullptr;
    if (!text || !banner->ActiveInHierarchy()) return "null";
    return Quoted(text->Content);
}

// While the settings show: where their list is, and where each row that moves the progress is and
// whether the list shows it now (null: not offered).
std::string ProgressRows() {
    DialogSetting* settings = Engine::SceneManager::FindObjectOfType<DialogSetting>();
    if (!settings || !settings->List) return "";
    const Engine::RectTransform& list = settings->List->Transform();
    const Engine::Rect view = list.LocalRect();
    const float bottom = list.WorldMatrix().Apply({view.x, view.y}).y, top = list.WorldMatrix().Apply({view.x, view.y + view.height}).y;
    auto row = [&](const Engine::Ref<Engine::Button>& button) -> std::string {
        if (!button || !button->GetGameObject().ActiveInHierarchy()) return "null";
        const float y = button->Transform().WorldCenter().y;
        return "{\"at\":" + PagePoint(button->GetGameObject()) + ",\"inView\":" + (y > bottom && y < top ? "true" : "false") + "}";
    };
    return ",\"settings\":{\"list\":" + PagePoint(list.GetGameObject()) + ",\"export\":" + row(settings->ButtonExportProgress) +
           ",\"import\":" + row(settings->ButtonImportProgress) + "}";
}

std::string Describe() {
    // Nothing before the game has started: asking for the progress earlier would read it before
    // the saved copy is loaded from IndexedDB.
    if (!Engine::Platform::IsInstalled()) return "{}";
    PlayController* play = Engine::SceneManager::FindObjectOfType<PlayController>();
    std::string json = "{\"level\":" + std::to_string(Preference::Instance().DataGame.CurrentLevel);
    json += ",\"idle\":" + std::string(AutoPlayer::BoardIdle() ? "true" : "false");
    json += ",\"mobile\":" + std::string(Engine::Platform::Current().IsMobile() ? "true" : "false");
    json += ",\"landscape\":" + std::string(CanvasHelper::isLandscape() ? "true" : "false");
    json += ",\"safeAnchors\":" + SafeAnchors();
    json += ConsentAnswers();
    json += ",\"toast\":" + ToastTitle();
    json += ",\"notice\":" + Quoted(PlayerNotice::Shown());
    json += ProgressRows();
    if (DialogOption* options = Engine::SceneManager::FindObjectOfType<DialogOption>(); options && options->ButtonRate) {
        json += ",\"rate\":" + PagePoint(options->ButtonRate->GetGameObject());
        json += ",\"setting\":" + PagePoint(options->ButtonSetting->GetGameObject());
    }
    if (!play || !play->UiPlay || !play->UiPlay->WinPopup) return json + "}";
    json += ",\"pouring\":" + std::string(play->IsPour ? "true" : "false");
    json += ",\"menu\":" + PagePoint(play->UiPlay->ButtonMenu->GetGameObject());
    const std::vector<Tube>& board = play->Board().Tubes();
    std::string tubes;
    for (size_t i = 0; i < board.size(); ++i) {
        std::string layers;
        for (int32_t layer : board[i]) layers += (layers.empty() ? "" : ",") + std::to_string(layer);
        tubes += std::string(tubes.empty() ? "" : ",") + "{\"at\":" + PagePoint(play->Bottles[i]->GetGameObject()) + ",\"layers\":[" + layers + "]}";
    }
    json += ",\"tubes\":[" + tubes + "]";
    std::string pours;
    for (const Solver::Pour& pour : Solver::Solve(board, {}).Pours)
        pours += std::string(pours.empty() ? "" : ",") + "[" + std::to_string(pour.From) + "," + std::to_string(pour.To) + "]";
    json += ",\"solution\":[" + pours + "]";
    WinPopup& popup = *play->UiPlay->WinPopup;
    json += ",\"won\":" + std::string(popup.GetGameObject().ActiveSelf() ? "true" : "false");
    json += ",\"next\":" + PagePoint(popup.ButtonNext->GetGameObject());
    return json + "}";
}
} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* tintrove_test_state() {
    static std::string text;
    text = Describe();
    return text.c_str();
}
