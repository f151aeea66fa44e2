#include "app/AutoPlayer.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/script/ObjectPath.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "puzzle/BoardCoach.h"
#include "puzzle/Bottle.h"
#include "puzzle/LevelController.h"
#include "puzzle/PlayController.h"
#include "puzzle/progress/Preference.h"
#include "puzzle/UIPlay.h"
#include "puzzle/WinPopup.h"
#include "shell/DialogManager.h"
#include "shell/GameController.h"
#include "shell/stages/ScreenManager.h"
#include "sdk/ads/DemoAdService.h"
#include "puzzle/solver/Solver.h"

namespace {
constexpr float POUR_TIMEOUT = 10;

PlayController* Play() { return Engine::SceneManager::FindObjectOfType<PlayController>(); }
} // namespace

bool AutoPlayer::BoardIdle() {
    PlayController* play = Play();
    ScreenManager* screens = GameController::ScreenManager.Get();
    DialogManager* dialogs = GameController::DialogManager.Get();
    return play && screens && screens->CurrentStage.Get() == play && !play->IsPour && !play->LevelController->IsLoading() && !play->CurrentBottle &&
           !play->UiPlay->WinPopup->GetGameObject().ActiveSelf() && (!dialogs || dialogs->GetNumberActiveDialog() == 0);
}

namespace {
// The slots that draw the board's tubes, in the board's order, which is how the solver numbers them.
std::vector<Bottle*> ShownTubes(PlayController& play) {
    std::vector<Bottle*> tubes;
    for (int i = 0; i < play.Board().Count(); ++i) tubes.push_back(play.Bottles[static_cast<size_t>(i)].Get());
    return tubes;
}

// The board of the play stage, the slots to tap for it, and the solver's pours for it.
struct ShownBoard {
    std::vector<Bottle*> Tubes;
    Solver::Result Solution;
};
ShownBoard SolveShownBoard(PlayController& play) { return {ShownTubes(play), Solver::Solve(play.Board().Tubes(), {})}; }

void Tap(const Engine::GameObject& object) {
    Engine::Vector2 centre = object.Transform().WorldCenter();
    Engine::EventSystem::Queue(Engine::EventSystem::Phase::Down, centre);
    Engine::EventSystem::Queue(Engine::EventSystem::Phase::Up, centre);
}
} // namespace

bool AutoPlayer::WaitUntil(const std::function<bool()>& condition, float seconds) {
    double deadline = Engine::Time::UnscaledTimeSinceStart() + seconds;
    while (!condition()) {
        if (Engine::Time::UnscaledTimeSinceStart() > deadline) return false;
        _stepFrame();
    }
    return true;
}

void AutoPlayer::TapPath(const std::string& path) {
    if (Engine::GameObject* object = Engine::ObjectPath::Find(path)) Tap(*object);
    _stepFrame();
}

// The solver answers in wall-clock time on a worker, however fast the frames go.
bool AutoPlayer::WaitForCoach(const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() + SOLVER_TIMEOUT;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        _stepFrame();
    }
    return true;
}

bool AutoPlayer::WaitForBoard() {
    return WaitUntil(
        [] {
            // An ad over the board is watched to its end, as a player who wants the game back does.
            if (DemoAds::Service::FullScreenShown()) DemoAds::Service::CompleteShown();
            return BoardIdle();
        },
        POUR_TIMEOUT);
}

AutoPlayer::LevelResult AutoPlayer::PlayLevel() {
    LevelResult result;
    double started = Engine::Time::TimeSinceStart();
    result.LevelShown = Preference::Instance().DataGame.CurrentLevel + 1;
    auto fail = [&](const std::string& problem) {
        result.Problem = problem;
        result.GameSeconds = Engine::Time::TimeSinceStart() - started;
        return result;
    };
    if (!WaitForBoard()) return fail("the board never became ready");
    while (true) {
        ShownBoard shown;
        if (!_useHints) shown = SolveShownBoard(*Play());
        else if (std::string problem = FollowHints(result); !problem.empty()) return fail(problem);
        else shown.Solution.Status = Solver::Outcome::Solved; // won along the hints
        auto& [tubes, solution] = shown;
        if (solution.Status == Solver::Outcome::Solved) {
            for (const Solver::Pour& pour : solution.Pours) {
                std::string problem;
                if (!TapPour(*tubes[static_cast<size_t>(pour.From)], *tubes[static_cast<size_t>(pour.To)], problem)) return fail(problem);
                ++result.Pours;
            }
            WinPopup& popup = *Play()->UiPlay->WinPopup;
            if (!WaitUntil([&popup] { return popup.GetGameObject().ActiveSelf(); }, POUR_TIMEOUT)) return fail("no win popup");
            WaitUntil([] { return false; }, 0.4f); // let the next button slide in
            Tap(popup.ButtonNext->GetGameObject());
            _stepFrame();
            result.Won = true;
            result.GameSeconds = Engine::Time::TimeSinceStart() - started;
            WaitForBoard();
            return result;
        }
        if (result.Replays == MAX_REPLAYS) return fail(std::string("the solver ") + Solver::ToString(solution.Status) + " after five replays");
        ++result.Replays;
        TapPath("PlayStage/Hud/TopBar/ButtonReplay");
        if (!WaitForBoard()) return fail("the board never became ready after a replay");
    }
}

bool AutoPlayer::TapPour(Bottle& source, Bottle& target, std::string& problem) {
    Engine::Ref<Bottle> from(&source), to(&target);
    Tap(from->GetGameObject());
    _stepFrame();
    if (Play()->CurrentBottle.Get() != from.Get()) problem = "a tap on a tube did not lift it";
    else {
        Tap(to->GetGameObject());
        _stepFrame();
        if (!Play()->IsPour) problem = "a tap on the target did not pour";
        else if (!WaitUntil([] { return !Play()->IsPour; }, POUR_TIMEOUT)) problem = "a pour never ended";
    }
    return problem.empty();
}

// A rewarded button shows an ad once one is ready; the player watches it to its end.
bool AutoPlayer::PressRewarded(const std::string& path, const std::function<bool()>& granted) {
    auto ready = [&path] {
        Engine::GameObject* object = Engine::ObjectPath::Find(path);
        auto* button = object ? object->GetComponent<Engine::Button>() : nullptr;
        return button && button->Interactable();
    };
    if (!WaitUntil(ready, POUR_TIMEOUT)) return false;
    TapPath(path);
    return WaitUntil(
        [&granted] {
            if (DemoAds::Service::FullScreenShown()) DemoAds::Service::CompleteShown();
            return granted();
        },
        POUR_TIMEOUT);
}

std::string AutoPlayer::FollowHints(LevelResult& result) {
    for (int asked = 0; !Play()->IsWon; ++asked) {
        if (asked == MAX_HINTED_POURS) return "the hints did not win in " + std::to_string(MAX_HINTED_POURS) + " pours";
        if (!WaitForBoard()) return "the board never became ready for a hint";
        UIPlay& ui = *Play()->UiPlay;
        BoardCoach& coach = *ui.Coach;
        auto answered = [&coach] { return !coach.IsAsking() && (coach.HintFrom() || coach.IsStuckShown()); };
        // Once the coach has seen and judged the board, a question in flight after the press is the hint's.
        _stepFrame();
        if (!WaitForCoach([&coach] { return !coach.IsAsking(); })) return "the board was never judged";
        if (!PressRewarded("PlayStage/Hud/BottomBar/ButtonHint", [&coach, answered] { return coach.IsAsking() || answered(); }))
            return "the hint's ad never paid";
        if (!WaitForCoach(answered)) return "a hint never came";
        if (coach.IsStuckShown()) return "a hint found the board stuck";
        if (coach.HintFrom() == &ui.ButtonMoreBotte->GetGameObject()) {
            if (!PressRewarded("PlayStage/Hud/BottomBar/ButtonMoreBotte", [&ui] { return !ui.ButtonMoreBotte->GetGameObject().ActiveSelf(); }))
                return "the extra tube's ad never paid";
            continue;
        }
        Bottle* from = coach.HintFrom()->GetComponent<Bottle>();
        Bottle* to = coach.HintTo()->GetComponent<Bottle>();
        std::string problem;
        if (!from || !to) return "a hint pointed at no tube";
        if (!TapPour(*from, *to, problem)) return problem;
        ++result.Pours;
    }
    return "";
}

bool AutoPlayer::StartFirstPour() {
    PlayController* play = Play();
    if (!play) return false;
    auto [tubes, solution] = SolveShownBoard(*play);
    if (solution.Pours.empty()) return false;
    Tap(tubes[static_cast<size_t>(solution.Pours[0].From)]->GetGameObject());
    _stepFrame();
    Tap(tubes[static_cast<size_t>(solution.Pours[0].To)]->GetGameObject());
    _stepFrame();
    return Play()->IsPour;
}

std::string AutoPlayer::Describe(const LevelResult& result) {
    char line[256];
    std::snprintf(line, sizeof line, "level %d: %s, %d pours, %d replays, %.1f s game time%s%s", result.LevelShown,
                  result.Won ? "won" : "not won", result.Pours, result.Replays, result.GameSeconds,
                  result.Problem.empty() ? "" : ": ", result.Problem.c_str());
    return line;
}
