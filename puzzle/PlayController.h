#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Prefab.h"
#include "puzzle/GameAction.h"
#include "shell/StageController.h"

class Bottle;
class BottleTemp;
class LevelController;
class UIPlay;
struct LevelInfo;
namespace Engine {
class HorizontalLayoutGroup;
}

// The play stage: sets up the board of the saved level, turns taps into selections and pours,
// keeps the undo history, adds the extra tube, and plays the victory sequence.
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
    std::vector<GameAction> GameActions;
    Engine::Prefab CompleteEffect;
    Engine::Prefab WinEffect;

    static float TimePour(int layers) { return static_cast<float>(layers) * 0.7f + 0.1f; }
    // Pouring, won, or the next board still being made: the board and its buttons wait.
    bool IsBusy() const;

    void OnStageOpen() override;
    void StartGame();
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
    void Select(Bottle& bottle);
    void StandInFor(Bottle& lifted);
    void ShowBoard(const LevelInfo& info);
    void StopPourInFlight();
    void ApplyRowRule();
    bool LogsLevelEvents() const;
    void StartPour(Bottle& source, Bottle& target, int layers);
    void PourTilt(Engine::Ref<Bottle> source, Engine::Ref<Bottle> target, int layers, float side);
    void PourFlow(Engine::Ref<Bottle> source, Engine::Ref<Bottle> target, int layers, float side);
    void PourReturn(Engine::Ref<Bottle> source, Engine::Ref<Bottle> target, int layers);
    void PourEnd(Engine::Ref<Bottle> source);
    Engine::Routine Victory();
    bool _extraTubeAdded = false;
};
