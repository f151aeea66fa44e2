#include "puzzle/BoardCoach.h"

#include <cctype>

#include "engine/runtime/Workers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "puzzle/Bottle.h"
#include "puzzle/HintCue.h"
#include "puzzle/LevelController.h"
#include "puzzle/PlayController.h"
#include "puzzle/progress/Preference.h"
#include "puzzle/UIPlay.h"
#include "services/AnalyticsController.h"
#include "shell/GameController.h"
#include "shell/base/ReducedMotion.h"

void BoardCoach::Awake() {
    _noticeY = Notice->Transform().AnchoredPosition.y;
    Notice->SetActive(false);
    Cue->Hide();
}

// A hint shows the next step only: any tap on a tube ends it.
void BoardCoach::Start() {
    Engine::Ref<BoardCoach> self(this);
    for (const Engine::Ref<Bottle>& tube : Play->Bottles)
        tube->Button->AddListener([self] {
            if (self) self->ClearHint();
        });
}

BoardCoach::Snapshot BoardCoach::Take() const {
    Snapshot now;
    now.Tubes = Play->Board().Tubes();
    // Before the first level is dealt the slots show nothing to judge.
    now.Resting = !Play->IsBusy() && Play->LevelController->CurrentLevel.NumColor > 0;
    return now;
}

bool BoardCoach::TubeOnOffer() const {
    const Engine::Button& button = *Ui->ButtonMoreBotte;
    return button.GetGameObject().ActiveSelf() && button.Interactable() && Play->Board().Count() < PlayController::SLOT_COUNT;
}

// Every move, undo, added tube or new board ends what was shown for the board before it; the tube
// coming on offer or going again changes only what the board is judged to need.
void BoardCoach::Update() { CatchUp(); }

void BoardCoach::CatchUp() {
    Snapshot now = Take();
    const bool offer = TubeOnOffer();
    if (now == _board && offer == _offer) return;
    const bool boardChanged = now != _board;
    _board = now;
    _offer = offer;
    ++_generation;
    if (boardChanged) {
        Clear();
        _stuckLogged = false;
    } else {
        HideNotice();
    }
    if (!now.Resting) return;
    Check();
    if (_hintOwed) AskForHint();
}

void BoardCoach::HideNotice() {
    _stuck = _tubeWins = false;
    Notice->SetActive(false);
}

void BoardCoach::ClearHint() {
    StopAllCoroutines();
    Cue->Hide();
    for (Engine::GameObject* pulsed : {_hintFrom.Get(), _hintTo.Get()}) {
        if (!pulsed) continue;
        Engine::Tweens::Kill(pulsed->Transform().GetInstanceId());
        pulsed->Transform().LocalScale = {1, 1, 1};
    }
    _hintFrom = _hintTo = nullptr;
}

void BoardCoach::Clear() {
    HideNotice();
    ClearHint();
}

// The answer is used only if the board and the offer are still the ones asked about.
void BoardCoach::Ask(std::function<void(const BoardSolving::Answer&)> use, BoardSolving::Question question) {
    ++_asking;
    const uint64_t asked = _generation;
    Engine::Workers::Run(Engine::Ref<BoardCoach>(this), [this, board = _board.Tubes, offer = _offer, question, use, asked] {
        BoardSolving::Answer answer = BoardSolving::Advise(board, offer, question);
        // Runs on the main thread, and only while this component lives.
        return [this, answer, use, asked] {
            --_asking;
            if (asked == _generation) use(answer);
        };
    });
}

void BoardCoach::Check() {
    if (!_offer && !BoardSolving::HasLegalPour(_board.Tubes)) {
        ShowStuck(false);
        return;
    }
    Ask([this](const BoardSolving::Answer& answer) { Judge(answer); }, BoardSolving::Question::Proof);
}

void BoardCoach::Judge(const BoardSolving::Answer& answer) {
    if (answer.Verdict == BoardSolving::Verdict::Stuck) ShowStuck(false);
    else if (answer.Verdict == BoardSolving::Verdict::Winnable && answer.AddTube) ShowStuck(true);
}

std::string BoardCoach::WaysOut() const {
    std::string ways = Play->Board().History().empty() ? "" : "undo, ";
    if (_tubeWins) ways = "add a tube, " + ways;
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

void BoardCoach::ShowStuck(bool tubeWins) {
    if (!_stuckLogged) GameController::AnalyticsController->LogEvent(STUCK_EVENT, "level", Preference::Instance().DataGame.CurrentLevel + 1);
    _stuckLogged = true;
    _stuck = true;
    _tubeWins = tubeWins;
    ShowNotice(tubeWins ? ADD_TUBE_TEXT : STUCK_TEXT, WaysOut());
}

void BoardCoach::ShowHint() {
    // The board may have changed since this frame's update; the answer must be for this one.
    CatchUp();
    _hintOwed = true;
    if (_board.Resting) AskForHint(); // otherwise once the board rests
}

void BoardCoach::AskForHint() {
    if (_stuck || (!_offer && !BoardSolving::HasLegalPour(_board.Tubes))) {
        _hintOwed = false;
        if (_tubeWins) PointAtTubeButton();
        else ShowStuck(false);
        return;
    }
    Ask(
        [this](const BoardSolving::Answer& answer) {
            _hintOwed = false;
            if (answer.Verdict == BoardSolving::Verdict::Stuck) ShowStuck(false);
            else if (answer.Verdict == BoardSolving::Verdict::Winnable && answer.AddTube) PointAtTubeButton();
            else if (answer.Verdict == BoardSolving::Verdict::Winnable && answer.From >= 0)
                PointAt(Play->Bottles[static_cast<size_t>(answer.From)]->GetGameObject(),
                        Play->Bottles[static_cast<size_t>(answer.To)]->GetGameObject());
            else ShowNotice(NO_HINT_TEXT, NO_HINT_WAYS); // both searches gave up in their budget
        },
        BoardSolving::Question::Hint);
}

void BoardCoach::PointAtTubeButton() {
    Engine::GameObject& button = Ui->ButtonMoreBotte->GetGameObject();
    PointAt(button, button);
}

// The answer is for the board on screen, whose tube i slot i draws.
void BoardCoach::PointAt(Engine::GameObject& from, Engine::GameObject& to) {
    Clear();
    _hintFrom = &from;
    _hintTo = &to;
    if (&from != &to) Cue->Show(from.Transform(), to.Transform());
    StartCoroutine(Pulse());
    GameController::AnalyticsController->LogEvent(HINT_EVENT);
}

Engine::Routine BoardCoach::Pulse() {
    // Held still with motion reduced: the arc alone for a pour, the button shown larger.
    if (ReducedMotion::IsOn()) {
        if (_hintFrom == _hintTo) _hintFrom->Transform().LocalScale = {PULSE_SCALE, PULSE_SCALE, 1};
        co_return;
    }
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
