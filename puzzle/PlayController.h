#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Sequence.h"
#include "puzzle/model/PlayBoard.h"
#include "shell/StageController.h"

class Bottle;
class BottleTemp;
class LevelController;
class UIPlay;
struct LevelInfo;
namespace Engine {
class HorizontalLayoutGroup;
}

// The play stage: deals the board of the saved level, turns taps into selections and pours, adds
// the extra tube, and plays the victory sequence. The board (with its undo history) is the model
// it owns; tube slot i draws its tube i, and every change of the board is made at once and then
// drawn, a pour by its animation.
class PlayController : public StageController {
public:
    static constexpr int SLOT_COUNT = 15;
    static constexpr float TIME_MOVE = 0.3f;

    std::array<Engine::Ref<Bottle>, SLOT_COUNT> Bottles; // three rows of five
    Engine::Ref<::BottleTemp> BottleTemp;
    std::array<Engine::Ref<Engine::HorizontalLayoutGroup>, 3> HorizontalLayoutGroups;
    Engine::Ref<Bottle> CurrentBottle;
    Engine::Ref<Bottle> CurrentBottlePour;
    bool IsPour = false;
    // From the win check that starts the victory until the next StartGame(): the board and the
    // replay, undo and extra-tube buttons take no taps, so a level is won once.
    bool IsWon = false;
    Engine::Ref<::LevelController> LevelController;
    std::array<Engine::Color, 12> GameColors;
    Engine::Ref<UIPlay> UiPlay;
    Engine::Prefab CompleteEffect;
    Engine::Prefab WinEffect;

    static float TimePour(int layers) { return static_cast<float>(layers) * 0.7f + 0.1f; }
    // Pouring, won, or the next board still being made: the board and its buttons wait.
    bool IsBusy() const;

    const PlayBoard& Board() const { return _board; }

    void OnStageOpen() override;
    void StartGame();
    // Sets up this board as the level's, with nothing selected and no history: StartGame deals the
    // saved level's.
    void Deal(const LevelInfo& level);
    void OnClickBottle(Bottle& bottle);
    void UndoPoured();
    // One empty tube more, once a board: a second request before the next StartGame() does nothing.
    void AddMoreBottle();
    void CheckGameWin();
    void RefreshThemes();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    int SlotOf(const Bottle& bottle) const;
    Bottle& SlotAt(int tube) const { return *Bottles[static_cast<size_t>(tube)]; }
    void Select(Bottle& bottle);
    void StandInFor(Bottle& lifted);
    void ShowBoard(const LevelInfo& info);
    // No board: the slots hidden, nothing lifted or pouring (while a level is made).
    void ClearBoard();
    void StopPourInFlight();
    void ApplyRowRule();
    bool LogsLevelEvents() const;
    void StartPour(int source, int target);
    // Asks the solver, off the frame, for the fewest pours that win the board as dealt.
    void MeasureShortest();
    void LogWin();
    Engine::Routine Victory();
    PlayBoard _board;
    // What the win event tells of the board in play: the pours made on it (undone ones too), the
    // game time it was shown at and won after, and its shortest way once the solver has it.
    struct BoardRecord {
        int Pours = 0;
        double ShownAt = 0;
        double WonAfter = 0;
        int Shortest = -1;
        std::uint64_t Deal = 0; // which deal a solver's answer belongs to
    } _record;
    Engine::Sequence _pour; // the pour running, or one that has ended
    bool _extraTubeAdded = false;
};
