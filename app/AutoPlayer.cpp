/*
 * Wins the level on screen by turning the solver's pours into taps and checking the play stage's
 * state after each one. Taps are only queued, so every step queues input, runs a frame through the
 * callback given at construction, and then looks at the result. Waiting works the same way: frames
 * run until a condition holds or time is up. The pours are valid only for the board they were
 * solved from, so a replay leads to a new solve.
 */
#include "app/AutoPlayer.h"

#include <cstdio>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/script/ObjectPath.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "puzzle/Bottle.h"
#include "puzzle/LevelController.h"
#include "puzzle/PlayController.h"
#include "puzzle/Preference.h"
#include "puzzle/UIPlay.h"
#include "puzzle/WinPopup.h"
#include "shell/DialogManager.h"
#include "shell/GameController.h"
#include "shell/ScreenManager.h"
#include "tools/solver/Solver.h"

namespace {
constexpr float POUR_TIMEOUT = 10;

PlayController* Play() { return Engine::SceneManager::FindObjectOfType<PlayController>(); }

// The play stage is open, nothing moves, and nothing covers the board.
bool BoardIdle() {
    // The null checks come first because the later tests use the pointers. A missing dialog
    // manager counts as no open dialog, while a missing play stage or screen manager means not
    // ready.
    PlayController* play = Play();
    ScreenManager* screens = GameController::ScreenManager.Get();
    DialogManager* dialogs = GameController::DialogManager.Get();
    return play && screens && screens->CurrentStage.Get() == play && !play->IsPour && !play->CurrentBottle &&
           !play->UiPlay->WinPopup->GetGameObject().ActiveSelf() && (!dialogs || dialogs->GetNumberActiveDialog() == 0);
}

// The shown slots, in slot order, which is how the solver numbers the tubes.
std::vector<Bottle*> ShownTubes(PlayController& play) {
    // A tube's index here can differ from its slot index: with slot 1 hidden, slot 2 becomes tube
    // 1.
    std::vector<Bottle*> tubes;
    for (auto& slot : play.Bottles)
        if (slot->GetGameObject().ActiveSelf()) tubes.push_back(slot.Get());
    return tubes;
}

// The board as the play stage shows it, and the solver's pours for it.
struct ShownBoard {
    std::vector<Bottle*> Tubes;
    Solver::Result Solution;
};
// The solver's From and To are indices into Tubes, so the two must stay together and come from the
// same moment.
ShownBoard SolveShownBoard(PlayController& play) {
    ShownBoard shown{ShownTubes(play), {}};
    std::vector<Tube> board;
    for (Bottle* tube : shown.Tubes) board.push_back(tube->WaterIds);
    shown.Solution = Solver::Solve(board, {});
    return shown;
}

// Down and up land on the same point. Nothing reacts until the next frame, so callers step one
// after each tap.
void Tap(const Engine::GameObject& object) {
    Engine::Vector2 centre = object.Transform().WorldCenter();
    Engine::EventSystem::Queue(Engine::EventSystem::Phase::Down, centre);
    Engine::EventSystem::Queue(Engine::EventSystem::Phase::Up, centre);
}
} // namespace

// The condition is tested before the first frame and again after each one, ahead of the deadline.
// A condition that already holds costs no frame, and one that comes true on the last frame still
// counts.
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

bool AutoPlayer::WaitForBoard() { return WaitUntil(BoardIdle, POUR_TIMEOUT); }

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
        auto [tubes, solution] = SolveShownBoard(*Play());
        if (solution.Status == Solver::Outcome::Solved) {
            for (const Solver::Pour& pour : solution.Pours) {
                Engine::Ref<Bottle> from(tubes[static_cast<size_t>(pour.From)]);
                Engine::Ref<Bottle> to(tubes[static_cast<size_t>(pour.To)]);
                Tap(from->GetGameObject());
                _stepFrame();
                // The first tap must select the source tube. Going on without it would make the
                // second tap select a tube instead of pouring.
                if (Play()->CurrentBottle.Get() != from.Get()) return fail("a tap on a tube did not lift it");
                Tap(to->GetGameObject());
                _stepFrame();
                if (!Play()->IsPour) return fail("a tap on the target did not pour");
                // Each pour assumes the board left by the one before, so the next taps wait for
                // this one to end.
                if (!WaitUntil([] { return !Play()->IsPour; }, POUR_TIMEOUT)) return fail("a pour never ended");
                ++result.Pours;
            }
            WinPopup& popup = *Play()->UiPlay->WinPopup;
            if (!WaitUntil([&popup] { return popup.GetGameObject().ActiveSelf(); }, POUR_TIMEOUT)) return fail("no win popup");
            // The condition never holds, so this is a plain wait of 0.4 s during which frames keep
            // running.
            WaitUntil([] { return false; }, 0.4f); // let the next button slide in
            Tap(popup.ButtonNext->GetGameObject());
            _stepFrame();
            result.Won = true;
            result.GameSeconds = Engine::Time::TimeSinceStart() - started;
            // The result is ignored because the level is already won; the next PlayLevel waits for
            // the board itself.
            WaitForBoard();
            return result;
        }
        // The test comes before the count goes up, so an unsolvable board is solved six times in
        // all, with five replays between.
        if (result.Replays == MAX_REPLAYS) return fail(std::string("the solver ") + Solver::ToString(solution.Status) + " after five replays");
        ++result.Replays;
        TapPath("PlayStage/Hud/TopBar/ButtonReplay");
        if (!WaitForBoard()) return fail("the board never became ready after a replay");
    }
}

bool AutoPlayer::StartFirstPour() {
    PlayController* play = Play();
    if (!play) return false;
    auto [tubes, solution] = SolveShownBoard(*play);
    // A non-empty list of pours is enough here; the outcome is not checked, since only one pour is
    // wanted.
    if (solution.Pours.empty()) return false;
    Tap(tubes[static_cast<size_t>(solution.Pours[0].From)]->GetGameObject());
    _stepFrame();
    Tap(tubes[static_cast<size_t>(solution.Pours[0].To)]->GetGameObject());
    _stepFrame();
    return Play()->IsPour;
}

std::string AutoPlayer::Describe(const LevelResult& result) {
    // Longer text is cut to 255 characters, which can only shorten the problem at the end.
    char line[256];
    std::snprintf(line, sizeof line, "level %d: %s, %d pours, %d replays, %.1f s game time%s%s", result.LevelShown,
                  result.Won ? "won" : "not won", result.Pours, result.Replays, result.GameSeconds,
                  result.Problem.empty() ? "" : ": ", result.Problem.c_str());
    return line;
}
