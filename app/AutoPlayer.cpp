/*
 * Plays a level by queueing taps and stepping frames until the game's own state shows that they
 * worked. PlayLevel loops over steps: a random pour, a pour from the solver's plan or a hinted
 * one, with TakeBack undoing or replaying when the board is lost. The waits step the frames
 * themselves, so game time moves on while they run. Failures travel up as a problem text, where
 * empty means none, and end the level.
 */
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
// In unscaled engine seconds. It also bounds the waits for the board, the win popup and the
// rewarded buttons.
constexpr float POUR_TIMEOUT = 10;

PlayController* Play() { return Engine::SceneManager::FindObjectOfType<PlayController>(); }
} // namespace

// The null test of play comes first because the later terms dereference it. A tube already lifted
// counts as not idle, since the next tap would then be taken as a target. A missing dialog manager
// counts as no dialog open.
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

// FNV-1a over the layers, tube after tube: the same board dealt gives the same number.
std::uint64_t Fingerprint(const std::vector<Tube>& board) {
    // Unsigned overflow in the multiplication wraps modulo 2^64, as the hash needs. Each layer
    // goes in shifted by 2, so layer 3 is mixed in as 5.
    std::uint64_t hash = 14695981039346656037ull;
    for (const Tube& tube : board)
        for (int layer : tube) hash = (hash ^ static_cast<std::uint64_t>(layer + 2)) * 1099511628211ull;
    return hash;
}

// The events are only queued here; the caller must step a frame before it looks for their effect.
void Tap(const Engine::GameObject& object) {
    Engine::Vector2 centre = object.Transform().WorldCenter();
    Engine::EventSystem::Queue(Engine::EventSystem::Phase::Down, centre);
    Engine::EventSystem::Queue(Engine::EventSystem::Phase::Up, centre);
}
} // namespace

bool AutoPlayer::WaitUntil(const std::function<bool()>& condition, float seconds) {
    // The deadline is on the engine's clock, so it counts the time of the frames stepped, not of
    // the wall. The condition is tested before the deadline, so one that already holds returns
    // true without a frame.
    double deadline = Engine::Time::UnscaledTimeSinceStart() + seconds;
    while (!condition()) {
        if (Engine::Time::UnscaledTimeSinceStart() > deadline) return false;
        _stepFrame();
    }
    return true;
}

// An object that is not found is not reported: a frame passes without a tap, and callers notice by
// the state that did not change.
void AutoPlayer::TapPath(const std::string& path) {
    if (Engine::GameObject* object = Engine::ObjectPath::Find(path)) Tap(*object);
    _stepFrame();
}

// The solver answers in wall-clock time on a worker, however fast the frames go.
bool AutoPlayer::WaitForCoach(const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() + SOLVER_TIMEOUT;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Gives the worker real time between frames; without it, fast frames would spin through
        // the wait.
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

AutoPlayer::AutoPlayer(std::function<void()> stepFrame) : AutoPlayer(std::move(stepFrame), Habits{}) {}

// A given seed repeats the same choices from run to run; without one, random_device picks the
// start.
AutoPlayer::AutoPlayer(std::function<void()> stepFrame, const Habits& habits)
    : _stepFrame(std::move(stepFrame)), _habits(habits), _draws(habits.Seed ? *habits.Seed : std::random_device{}()) {}

// A chance of 0 returns before drawing, so a habit that is off does not shift the numbers the
// others get. The draw lies below 1, so a chance of 1 is certain.
bool AutoPlayer::Chance(double probability) { return probability > 0 && std::uniform_real_distribution<double>(0, 1)(_draws) < probability; }

bool AutoPlayer::WaitForDeal() {
    // The plan was made for the board before this deal, and its pours would not fit the new one.
    _plan.clear();
    _strayed = false;
    return WaitForBoard();
}

AutoPlayer::LevelResult AutoPlayer::PlayLevel() {
    LevelResult result;
    double started = Engine::Time::TimeSinceStart();
    // The stored level counts from 0, so a stored 4 is shown as 5.
    result.LevelShown = Preference::Instance().DataGame.CurrentLevel + 1;
    auto end = [&](const std::string& problem) {
        result.Problem = problem;
        result.GameSeconds = Engine::Time::TimeSinceStart() - started;
        return result;
    };
    if (!WaitForDeal()) return end("the board never became ready");
    // Taken once, before any pour, so replays and undos leave the number as it was.
    result.Board = Fingerprint(Play()->Board().Tubes());
    for (int steps = 0; !Play()->IsWon; ++steps) {
        if (steps == MAX_STEPS) return end("the level was not won in " + std::to_string(MAX_STEPS) + " steps");
        std::string problem;
        // A false from TapRandomPour has two meanings: with a problem text the level ends below,
        // and without one there was no legal pour, so the ordinary step is made instead.
        if (Chance(_habits.RandomPourChance) && TapRandomPour(result, problem)) {
            if (Play()->IsWon || !Chance(_habits.UndoChance) || !CanUndo()) continue; // second thoughts about it
        } else {
            bool lost = false;
            if (problem.empty()) problem = _habits.UseHints ? HintedStep(result, lost) : SolvedStep(result, lost);
            if (!problem.empty()) return end(problem);
            if (!lost) continue;
        }
        // Reached in two cases: the board is lost, or a random pour is to be taken back at once.
        if (problem = TakeBack(result); !problem.empty()) return end(problem);
        if (Chance(_habits.QuitChance)) {
            result.Quit = true;
            return end("");
        }
    }
    WinPopup& popup = *Play()->UiPlay->WinPopup;
    if (!WaitUntil([&popup] { return popup.GetGameObject().ActiveSelf(); }, POUR_TIMEOUT)) return end("no win popup");
    // A condition that is never true turns the wait into a plain pause of 0.4 seconds.
    WaitUntil([] { return false; }, 0.4f); // let the next button slide in
    Tap(popup.ButtonNext->GetGameObject());
    _stepFrame();
    result.Won = true;
    // Stamps the game time now, so the wait for the next board is not counted in this level.
    end("");
    WaitForBoard();
    return result;
}

// Solves the board when no plan is left and then makes one pour per call, so later calls use up
// the same solution. Whatever changes the board in another way must clear _plan first.
std::string AutoPlayer::SolvedStep(LevelResult& result, bool& lost) {
    std::vector<Bottle*> tubes = ShownTubes(*Play());
    if (_plan.empty()) {
        Solver::Result solution = Solver::Solve(Play()->Board().Tubes(), {});
        // Any outcome other than Solved is treated as a lost board, which leads to TakeBack.
        if (solution.Status != Solver::Outcome::Solved) {
            lost = true;
            return "";
        }
        // Stored in reverse so that the next pour can be popped off the end: pours A, B, C are
        // kept as C, B, A.
        _plan.assign(solution.Pours.rbegin(), solution.Pours.rend());
    }
    const Solver::Pour pour = _plan.back();
    _plan.pop_back();
    std::string problem;
    if (TapPour(*tubes[static_cast<size_t>(pour.From)], *tubes[static_cast<size_t>(pour.To)], problem)) ++result.Pours;
    return problem;
}

bool AutoPlayer::TapRandomPour(LevelResult& result, std::string& problem) {
    if (!WaitForBoard()) {
        problem = "the board never became ready for a pour";
        return false;
    }
    const PlayBoard& board = Play()->Board();
    std::vector<std::pair<int, int>> pours;
    // Collects each legal pair of tubes, then picks one with equal chance.
    for (int from = 0; from < board.Count(); ++from)
        for (int to = 0; to < board.Count(); ++to)
            if (board.CanPour(from, to) > 0) pours.emplace_back(from, to);
    if (pours.empty()) return false;
    auto [from, to] = pours[std::uniform_int_distribution<size_t>(0, pours.size() - 1)(_draws)];
    std::vector<Bottle*> tubes = ShownTubes(*Play());
    // Both are set before the taps: the pour leaves the planned line, and _strayed stays set until
    // the next deal, even if the pour is undone.
    _plan.clear();
    _strayed = true;
    if (!TapPour(*tubes[static_cast<size_t>(from)], *tubes[static_cast<size_t>(to)], problem)) return false;
    ++result.Pours;
    return true;
}

bool AutoPlayer::CanUndo() { return Preference::Instance().DataGame.NumUndo > 0 && !Play()->Board().History().empty(); }

std::string AutoPlayer::TakeBack(LevelResult& result) {
    _plan.clear();
    if (CanUndo()) {
        // A reference, so it shows the new count after the tap, while before keeps the old one:
        // with 3 undos, the tap must leave 2.
        const int& undos = Preference::Instance().DataGame.NumUndo;
        const int before = undos;
        TapPath("PlayStage/Hud/BottomBar/ButtonUndo");
        if (undos != before - 1) return "a tap on undo took nothing back";
        ++result.Undos;
        return WaitForBoard() ? "" : "the board never became ready after an undo";
    }
    // After five replays on one level, a further loss that cannot be undone ends it.
    if (result.Replays == MAX_REPLAYS) return "the board was lost after " + std::to_string(MAX_REPLAYS) + " replays";
    ++result.Replays;
    TapPath("PlayStage/Hud/TopBar/ButtonReplay");
    // A replay goes through WaitForDeal, which also clears _strayed; an undo waits for the board
    // alone and keeps it.
    return WaitForDeal() ? "" : "the board never became ready after a replay";
}

// Lifts the source, pours into the target and returns once the pour has ended. The state is
// checked after each tap, so the text tells which one failed. The problem must come in empty,
// because leftover text would be returned as a failure.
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
    // Looks the button up anew on each frame, and counts a missing one as not ready.
    auto ready = [&path] {
        Engine::GameObject* object = Engine::ObjectPath::Find(path);
        auto* button = object ? object->GetComponent<Engine::Button>() : nullptr;
        return button && button->Interactable();
    };
    if (!WaitUntil(ready, POUR_TIMEOUT)) return false;
    TapPath(path);
    return WaitUntil(
        [&granted] {
            // The ad is completed before the grant is tested, so a reward paid at once is seen in
            // the same pass; one told later is waited for until the timeout.
            if (DemoAds::Service::FullScreenShown()) DemoAds::Service::CompleteShown();
            return granted();
        },
        POUR_TIMEOUT);
}

std::string AutoPlayer::HintedStep(LevelResult& result, bool& lost) {
    if (!WaitForBoard()) return "the board never became ready for a hint";
    UIPlay& ui = *Play()->UiPlay;
    BoardCoach& coach = *ui.Coach;
    // An answer is either a hint to follow or the stuck notice, once no question is in flight.
    auto answered = [&coach] { return !coach.IsAsking() && (coach.HintFrom() || coach.IsStuckShown()); };
    // Once the coach has seen and judged the board, a question in flight after the press is the hint's.
    _stepFrame();
    if (!WaitForCoach([&coach] { return !coach.IsAsking(); })) return "the board was never judged";
    // A question in flight is enough to show that the press was paid for; an answer that came
    // within the same frame counts too.
    if (!PressRewarded("PlayStage/Hud/BottomBar/ButtonHint", [&coach, answered] { return coach.IsAsking() || answered(); }))
        return "the hint's ad never paid";
    if (!WaitForCoach(answered)) return "a hint never came";
    if (coach.IsStuckShown()) {
        // Only a random pour may lead there: the hints themselves never do.
        lost = _strayed;
        return lost ? "" : "a hint found the board stuck";
    }
    // The hint may point at the button for an extra tube instead of a pour. The button's
    // disappearance is the sign that the tube was granted, and no pour is counted.
    if (coach.HintFrom() == &ui.ButtonMoreBotte->GetGameObject()) {
        if (!PressRewarded("PlayStage/Hud/BottomBar/ButtonMoreBotte", [&ui] { return !ui.ButtonMoreBotte->GetGameObject().ActiveSelf(); }))
            return "the extra tube's ad never paid";
        return "";
    }
    Bottle* from = coach.HintFrom()->GetComponent<Bottle>();
    Bottle* to = coach.HintTo()->GetComponent<Bottle>();
    std::string problem;
    if (!from || !to) return "a hint pointed at no tube";
    if (TapPour(*from, *to, problem)) ++result.Pours;
    return problem;
}

// Unlike TapPour, it returns with the pour still running and does not wait for the board
// beforehand, so the caller must have it idle.
bool AutoPlayer::StartFirstPour() {
    PlayController* play = Play();
    if (!play) return false;
    std::vector<Bottle*> tubes = ShownTubes(*play);
    Solver::Result solution = Solver::Solve(play->Board().Tubes(), {});
    // Covers a board without a solution as well as one that needs no pours.
    if (solution.Pours.empty()) return false;
    Tap(tubes[static_cast<size_t>(solution.Pours[0].From)]->GetGameObject());
    _stepFrame();
    Tap(tubes[static_cast<size_t>(solution.Pours[0].To)]->GetGameObject());
    _stepFrame();
    return Play()->IsPour;
}

std::string AutoPlayer::Describe(const LevelResult& result) {
    const char* outcome = result.Won ? "won" : "not won";
    if (result.Quit) outcome = "the player quit after a lost board or an undo";
    char line[320];
    // snprintf cuts the line at 319 characters, so a long problem text loses its end. The board is
    // printed as 16 hexadecimal digits with leading zeros.
    std::snprintf(line, sizeof line, "level %d: %s, %d pours, %d undos, %d replays, %.1f s game time, board %016llx%s%s", result.LevelShown, outcome,
                  result.Pours, result.Undos, result.Replays, result.GameSeconds, static_cast<unsigned long long>(result.Board),
                  result.Problem.empty() ? "" : ": ", result.Problem.c_str());
    return line;
}
