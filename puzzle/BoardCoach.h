#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "puzzle/BoardSolving.h"
#include "puzzle/model/TubeRules.h"

namespace Engine {
class GameObject;
class RectTransform;
class Text;
} // namespace Engine
class HintCue;
class PlayController;
class UIPlay;

// Watches the resting board: tells the player when it can no longer be won as it is, and shows the
// next pour of a way to win when asked. The extra tube counts only while it can really be had (its
// button shown with a video ready), and only where the board cannot be won without it: then the
// notice and the hint point at it. Answers come from the installed solver, off the frame; one for a
// board or an offer that has changed since is dropped. A hint asked for is owed until an answer for
// the board on screen comes: a pour to make, the extra tube, the stuck notice, or a notice that the
// search found none.
class BoardCoach : public Engine::Component {
public:
    static inline const std::string STUCK_TEXT = "No way forward from here";
    static inline const std::string ADD_TUBE_TEXT = "Add a tube to go on";
    static inline const std::string STUCK_EVENT = "board_stuck";
    static inline const std::string NO_HINT_TEXT = "No hint found this time";
    static inline const std::string NO_HINT_WAYS = "Try a pour, then ask again";
    static inline const std::string HINT_EVENT = "use_hint"; // a hinted pour shown
    static constexpr float SLIDE_SECONDS = 0.25f;
    static constexpr float SLIDE_DISTANCE = 120;
    static constexpr float PULSE_SECONDS = 0.3f;
    static constexpr float PULSE_SCALE = 1.12f;

    Engine::Ref<PlayController> Play;
    Engine::Ref<UIPlay> Ui;
    Engine::Ref<Engine::GameObject> Notice;
    Engine::Ref<Engine::Text> NoticeTitle;
    Engine::Ref<Engine::Text> NoticeWays;
    Engine::Ref<HintCue> Cue;

    // The notice says the board cannot be won as it is (with either title).
    bool IsStuckShown() const { return _stuck; }
    // A question to the solver is still unanswered.
    bool IsAsking() const { return _asking > 0; }
    // The extra tube can be had now: its button is shown with a video ready, and a slot is free.
    bool TubeOnOffer() const;
    // Asks for the next pour and pulses its tubes (or the extra-tube button where only the tube
    // wins); on a board that cannot be won shows the notice instead.
    void ShowHint();
    // A hint is owed: asked for, and not yet answered for the board on screen.
    bool IsHintOwed() const { return _hintOwed; }
    // What the hint shows, until the next tap on a tube or a change of the board: the tube to lift
    // and the one to pour into, joined by the cue's arc and pulsed in turn (the extra-tube button
    // alone when the way starts by adding it).
    Engine::GameObject* HintFrom() const { return _hintFrom.Get(); }
    Engine::GameObject* HintTo() const { return _hintTo.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    struct Snapshot {
        std::vector<Tube> Tubes;
        bool Resting = false;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() const;
    void CatchUp();
    void Ask(std::function<void(const BoardSolving::Answer&)> use, BoardSolving::Question question);
    void Check();
    void Judge(const BoardSolving::Answer& answer);
    void AskForHint();
    void ShowNotice(const std::string& title, const std::string& ways);
    // The board cannot be won as it is; `tubeWins`: adding the extra tube (on offer) would win it.
    void ShowStuck(bool tubeWins);
    std::string WaysOut() const;
    void HideNotice();
    void ClearHint();
    void Clear();
    void PointAt(Engine::GameObject& from, Engine::GameObject& to);
    void PointAtTubeButton();
    Engine::Routine Pulse();

    Snapshot _board;
    bool _offer = false; // TubeOnOffer() when the board was last judged
    uint64_t _generation = 0;
    int _asking = 0;
    bool _stuck = false;
    bool _tubeWins = false;
    bool _stuckLogged = false; // once a board, however often its offer changes
    bool _hintOwed = false;
    float _noticeY = 0;
    Engine::Ref<Engine::GameObject> _hintFrom;
    Engine::Ref<Engine::GameObject> _hintTo;
};
