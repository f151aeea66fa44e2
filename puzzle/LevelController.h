#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "puzzle/model/LevelInfo.h"

class PlayController;
class EngineLevel;

// The play stage's level source: the generator of the board model, on the engine's random
// draws, keeping the latest board.
class LevelController : public Engine::Component {
public:
    // Scramble steps a frame when a level is made over frames: a couple of milliseconds on a
    // desktop, well inside a phone's frame.
    static constexpr long long STEPS_PER_FRAME = 16384;

    LevelController();
    ~LevelController() override;

    Engine::Ref<::PlayController> PlayController; // set in the scene; not read
    // The board of the latest GetLevelInfo call, or of the latest load once it is ready.
    LevelInfo CurrentLevel;

    LevelInfo GetLevelInfo(int level);
    // Makes the board of `level` and hands it to `ready`: at once when its scramble fits in one
    // frame's steps, else over the next frames, so no frame waits for a high level. The draws
    // are those of GetLevelInfo at this call, so the board is too. A load still under way is
    // finished first (its board is dropped).
    void LoadLevel(int level, std::function<void(const LevelInfo&)> ready);
    bool IsLoading() const { return _loading != nullptr; }

    // `size` distinct integers from 0 to max - 1 in random order; empty when size < 1.
    static std::vector<int> RandomNumbers(int size, int max);
    // Layer count of a tube.
    static int LenB(const Tube& b);

protected:
    void Update() override;

private:
    // One frame's share of the scramble; the board goes out when it is done.
    void Advance();

    std::unique_ptr<EngineLevel> _loading;
    std::function<void(const LevelInfo&)> _ready;
};
