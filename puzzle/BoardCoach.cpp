#include "puzzle/BoardCoach.h"

#include <cctype>

#include "engine/runtime/Workers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "puzzle/Bottle.h"
#include "puzzle/LevelController.h"
#include "puzzle/PlayController.h"
#include "puzzle/progress/Preference.h"
#include "puzzle/UIPlay.h"
#include "services/AnalyticsController.h"
#include "shell/GameController.h"

void BoardCoach::Awake() {
    _noticeY = Notice->Transform().AnchoredPosition.y;
    Notice->SetActive(false);
}

BoardCoach::Snapshot BoardCoach::Take() const {
    Snapshot now;
    now.Tubes = Play->Board().Tubes();
    // Before the first level is dealt the slots show nothing to judge.
    now.Resting = !Play->IsBusy() && Play->LevelController->CurrentLevel.NumColor > 0;
    now.ExtraTube = ExtraTubeAvailable();
    return now;
}

bool BoardCoach::ExtraTubeAvailable() const { return Ui->ButtonMoreBotte->GetGameObject().ActiveSelf(); }

// Every move, undo, added tube or new board ends what was shown for the board before it.
void BoardCoach::Update() { CatchUp(); }

void BoardCoach::CatchUp() {
    Snapshot now = Take();
    if (now == _board) return;
    _board = now;
    ++_generation;
    Clear();
    if (!now.Resting) return;
    Check();
    if (_hintOwed) AskForHint();
}

void BoardCoach::Clear() {
    _stuck = false;
    Notice->SetActive(false);
    StopAllCoroutines();
    for (Engine::GameObject* pulsed : {_hintFrom.Get(), _hintTo.Get()}) {
        if (!pulsed) continue;
        Engine::Tweens::Kill(pulsed->Transform().GetInstanceId());
        pulsed->Transform().LocalScale = {1, 1, 1};
    }
    _hintFrom = _hintTo = nullptr;
}

// The answer is used only if the board is still the one asked about.
void BoardCoach::Ask(const std::vector<Tube>& board, std::function<void(const BoardSolving::Answer&)> use,
                     BoardSolving::Question question) {
    ++_asking;
    uint64_t asked = _generation;
    bool extra = ExtraTubeAvailable();
    Engine::Workers::Run(Engine::Ref<BoardCoach>(this), [this, board, extra, question, use, asked] {
        BoardSolving::Answer answer = BoardSolving::Ask(board, extra, question);
        // Runs on the main thread, and only while this component lives.
        return [this, answer, use, asked] {
            --_asking;
            if (asked == _generation) use(answer);
        };
    });
}

void BoardCoach::Check() {
    const std::vector<Tube>& board = Play->Board().Tubes();
    if (!BoardSolving::HasLegalPour(board)) {
        ShowStuck();
        return;
    }
    Ask(
        board, [this](const BoardSolving::Answer& answer) {
            if (answer.Verdict == BoardSolving::Verdict::Stuck) ShowStuck();
        },
        BoardSolving::Question::Proof);
}

bool BoardCoach::IsStuckShown() const { return _stuck; }

std::string BoardCoach::WaysOut() const {
    std::string ways = Play->Board().History().empty() ? "" : "undo, ";
    if (ExtraTubeAvailable()) ways += "add a tube, ";
    ways += ways.empty() ? "replay" : "or replay";
    ways[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(ways[0])));
    return ways;
}

void BoardCoach::ShowNotice(const std::string& title, const std::string& ways) {
    NoticeTitle->Content = title;
    NoticeWays->Content = ways;
    Notice->SetActive(true);
    Engine::RectTransform& rect = Notice->Transform();
    Engine::Tweens::Kill(rect.GetInstanceId());
    rect.AnchoredPosition.y = _noticeY - SLIDE_DISTANCE;
    Engine::Tweens::LocalMoveY(rect, rect.LocalPosition().y + SLIDE_DISTANCE, SLIDE_SECONDS).SetEase(Engine::Ease::OutCubic);
}

void BoardCoach::ShowStuck() {
    if (!_stuck) {
        _stuck = true;
        GameController::AnalyticsController->LogEvent(STUCK_EVENT, "level", Preference::Instance().DataGame.CurrentLevel + 1);
    }
    ShowNotice(STUCK_TEXT, WaysOut());
}

void BoardCoach::ShowHint() {
    // The board may have changed since this frame's update; the answer must be for this one.
    CatchUp();
    _hintOwed = true;
    if (_board.Resting) AskForHint(); // otherwise once the board rests
}

void BoardCoach::AskForHint() {
    const std::vector<Tube>& board = Play->Board().Tubes();
    if (_stuck || !BoardSolving::HasLegalPour(board)) {
        _hintOwed = false;
        ShowStuck();
        return;
    }
    Ask(
        board, [this, extraTube = static_cast<int>(board.size())](const BoardSolving::Answer& answer) {
            _hintOwed = false;
            if (answer.Verdict == BoardSolving::Verdict::Stuck) ShowStuck();
            else if (answer.Verdict == BoardSolving::Verdict::Winnable && answer.From >= 0) PointAt(answer.From, answer.To, extraTube);
            else ShowNotice(NO_HINT_TEXT, NO_HINT_WAYS); // both searches gave up in their budget
        },
        BoardSolving::Question::Hint);
}

// The answer is for the board on screen, whose tube i slot i draws; the tube after them is the one
// the extra-tube button adds.
void BoardCoach::PointAt(int from, int to, int extraTube) {
    Clear();
    if (from == extraTube || to == extraTube) {
        _hintFrom = _hintTo = &Ui->ButtonMoreBotte->GetGameObject();
    } else {
        _hintFrom = &Play->Bottles[static_cast<size_t>(from)]->GetGameObject();
        _hintTo = &Play->Bottles[static_cast<size_t>(to)]->GetGameObject();
    }
    StartCoroutine(Pulse());
    GameController::AnalyticsController->LogEvent(HINT_EVENT);
}

Engine::Routine BoardCoach::Pulse() {
    while (true) {
        for (const Engine::Ref<Engine::GameObject>& pulsed : {_hintFrom, _hintTo}) {
            for (int beat = 0; beat < 2; ++beat) {
                if (!pulsed) co_return;
                Engine::Tweens::Scale(pulsed->Transform(), PULSE_SCALE, PULSE_SECONDS).SetLoops(2, Engine::LoopType::Yoyo);
                co_await Engine::WaitForSeconds(2 * PULSE_SECONDS);
            }
        }
    }
}
