#include <chrono>
#include <future>
#include <memory>
#include <variant>

#include "ads/ButtonRewardVideo.h"
#include "play/PlayFixture.h"
#include "puzzle/BoardCoach.h"
#include "puzzle/HintCue.h"
#include "shell/base/ReducedMotion.h"
#include "support/WorldRects.h"
#include "puzzle/solver/Solver.h"

namespace {
const Tube EMPTY_TUBE{-1, -1, -1, -1};

class BoardCoachTest : public PlayControllerTest {
protected:
    BoardCoach& Coach() { return *Ui().Coach; }
    bool NoticeShown() { return Coach().Notice->ActiveSelf(); }
    bool ExtraTubeAvailable() { return Ui().ButtonMoreBotte->GetGameObject().ActiveSelf(); }

    // Deals `board`, with or without the extra tube to offer, and waits for the coach's answers.
    void Deal(const std::vector<Tube>& board, bool extraTubeAvailable) {
        ShowBoard(board);
        Ui().ButtonMoreBotte->GetGameObject().SetActive(extraTubeAvailable);
        Settle();
    }
    // The slots (of the first three) the hint pulses: the tube to lift and its target; -1 for none.
    std::pair<int, int> HintedSlots() {
        int from = -1, to = -1;
        for (int i = 0; i < 3; ++i) {
            if (Coach().HintFrom() == &Slot(i).GetGameObject()) from = i;
            if (Coach().HintTo() == &Slot(i).GetGameObject()) to = i;
        }
        return {from, to};
    }
    double LastStuckLevel() {
        const auto& events = Firebase::Analytics::Events();
        for (auto event = events.rbegin(); event != events.rend(); ++event)
            if (event->Name == BoardCoach::STUCK_EVENT)
                for (const auto& parameter : event->Parameters)
                    if (parameter.Name == "level")
                        return std::visit([](const auto& value) {
                            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) return -1.0;
                            else return static_cast<double>(value);
                        },
                                          parameter.Value);
        return -1;
    }
};

// Tube 2 may pour into tube 3, but three colours in four tubes cannot be sorted without a fifth.
const std::vector<Tube> LOCKED_WITH_ROOM{{0, 1, 2, 0}, {1, 2, 0, 1}, {2, 0, 1, 2}, {0, 1, 2, -1}};

// The extra tube as the player can have it: a video ready for its button, none to be had
// offline, or the button gone once the tube is used.
enum class Extra { Ready,
                   Offline,
                   Used };

TEST_F(BoardCoachTest, TheNoticeShowsExactlyOnBoardsThatCannotBeWonWithWhatCanBeHad) {
    StartAt(6);
    struct Case {
        const char* Name;
        std::vector<Tube> Board;
        Extra ExtraTube;
        bool Stuck;
        const std::string& Title;
        const char* WaysOut;
    };
    const std::string& none = BoardCoach::STUCK_TEXT;
    const Case cases[] = {
        {"no legal pour, a tube ready", {{0, 1, 0, 1}, {1, 0, 1, 0}}, Extra::Ready, true, BoardCoach::ADD_TUBE_TEXT, "Add a tube, or replay"},
        {"no legal pour, offline", {{0, 1, 0, 1}, {1, 0, 1, 0}}, Extra::Offline, true, none, "Replay"},
        {"legal pours, cannot be won, tube used", LOCKED_WITH_ROOM, Extra::Used, true, none, "Replay"},
        {"only the extra tube wins, offline", LOCKED_WITH_ROOM, Extra::Offline, true, none, "Replay"},
        {"only the extra tube wins, a tube ready", LOCKED_WITH_ROOM, Extra::Ready, true, BoardCoach::ADD_TUBE_TEXT, "Add a tube, or replay"},
        {"winnable, a tube ready", {{0, 1, 0, 1}, {1, 0, 1, 0}, EMPTY_TUBE}, Extra::Ready, false, none, ""},
        {"winnable, offline", {{0, 1, 0, 1}, {1, 0, 1, 0}, EMPTY_TUBE}, Extra::Offline, false, none, ""},
    };
    long stuckEvents = 0;
    for (const Case& c : cases) {
        Deal({{0, 1, 0, 1}, {1, 0, 1, 0}, EMPTY_TUBE}, true); // each case is a board of its own
        Platform->Offline = c.ExtraTube == Extra::Offline;
        Deal(c.Board, c.ExtraTube != Extra::Used);
        // The button follows the video at its next check; the coach follows the button.
        Seconds(float(DemoAds::Service::Current().LoadSeconds) + Sloshkit::ButtonRewardVideo::CHECK_SECONDS + 0.1f);
        Settle();
        ASSERT_EQ(Coach().TubeOnOffer(), c.ExtraTube == Extra::Ready) << c.Name;
        EXPECT_EQ(NoticeShown(), c.Stuck) << c.Name;
        EXPECT_EQ(Coach().IsStuckShown(), c.Stuck) << c.Name;
        if (!c.Stuck) continue;
        EXPECT_EQ(Events(BoardCoach::STUCK_EVENT), ++stuckEvents) << c.Name << ": once a board, however its offer changed";
        EXPECT_EQ(LastStuckLevel(), 7) << c.Name;
        EXPECT_EQ(Coach().NoticeTitle->Content, c.Title) << c.Name;
        EXPECT_EQ(Coach().NoticeWays->Content, c.WaysOut) << c.Name;
    }
}

TEST_F(BoardCoachTest, TheNoticeSlidesInAndGoesWithTheNextMove) {
    StartAt(6);
    Deal(LOCKED_WITH_ROOM, false);
    ASSERT_TRUE(NoticeShown());
    Seconds(BoardCoach::SLIDE_SECONDS + 0.1f);
    Engine::RectTransform& notice = Coach().Notice->Transform();
    const float rest = notice.AnchoredPosition.y;
    Deal({{0, 1, 0, 1}, {1, 0, 1, 0}, EMPTY_TUBE}, false);
    Deal(LOCKED_WITH_ROOM, false);
    EXPECT_LT(Coach().Notice->Transform().AnchoredPosition.y, rest) << "still sliding in";
    Seconds(BoardCoach::SLIDE_SECONDS + 0.1f);
    EXPECT_FLOAT_EQ(notice.AnchoredPosition.y, rest);

    // The only pour, tube 2 into tube 3: the notice goes as it starts, and the board it leaves is
    // stuck again, now with an undo to offer.
    TapTube(2);
    Seconds(0.3f);
    TapTube(3);
    EXPECT_TRUE(Play()->IsPour);
    EXPECT_FALSE(NoticeShown());
    Seconds(2);
    Settle();
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(Coach().NoticeWays->Content, "Undo, or replay");
}

// With full motion, and with motion reduced.
class HintMotionTest : public BoardCoachTest, public ::testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(Motion, HintMotionTest, ::testing::Bool(), [](const auto& info) { return info.param ? "Reduced" : "Full"; });

TEST_P(HintMotionTest, AHintIsARewardedHelpThatDrawsAnArcFromTheTubeToLiftToTheTarget) {
    const bool reduced = GetParam();
    ReducedMotion::Set(reduced);
    {
        StartAt(6);
        Seconds(1.5f); // the hint's rewarded button turns ready at its next check
        const std::vector<Tube> board{{0, 1, 0, 1}, {1, 0, 1, 0}, EMPTY_TUBE};
        Deal(board, false);
        TapObject(Ui().ButtonHint->GetGameObject());
        EXPECT_EQ(LastAdPlacement(), "Ads_Hint_Reward");
        EXPECT_EQ(Coach().HintFrom(), nullptr) << "nothing before the reward";
        EXPECT_FALSE(Coach().Cue->IsShown());
        GrantReward();
        Settle();
        ASSERT_NE(Coach().HintFrom(), nullptr);
        const auto [from, to] = HintedSlots();
        ASSERT_GE(from, 0);
        ASSERT_GE(to, 0);
        // The hinted pour starts a shortest way.
        std::vector<Tube> after = board;
        ASSERT_GT(TubeRules::ApplyPour(after[static_cast<size_t>(from)], after[static_cast<size_t>(to)]), 0);
        Solver::Options shortest;
        shortest.SearchMode = Solver::Mode::Shortest;
        EXPECT_EQ(Solver::Solve(after, shortest).Pours.size() + 1, Solver::Solve(board, shortest).Pours.size());

        // The arc starts over the tube to lift and ends with its head pointing down over the
        // target, clearing every tube on the way.
        HintCue& cue = *Coach().Cue;
        ASSERT_TRUE(cue.IsShown());
        const Engine::Rect lift = WorldRects::Of(Slot(from).Transform()), target = WorldRects::Of(Slot(to).Transform());
        const Engine::Vector2 first = cue.Beads[0]->Transform().WorldCenter(), head{cue.Head->Transform().WorldPosition().x, cue.Head->Transform().WorldPosition().y};
        EXPECT_GT(first.x, lift.x);
        EXPECT_LT(first.x, lift.x + lift.width);
        EXPECT_GT(head.x, target.x);
        EXPECT_LT(head.x, target.x + target.width);
        EXPECT_GT(head.y, target.y + target.height);
        EXPECT_LT(head.y, target.y + target.height + 100);
        EXPECT_LT(cue.Head->Transform().WorldRotationZ(), -20) << "points down into the target";
        for (int i = 0; i < cue.BeadsShown(); ++i)
            EXPECT_GT(cue.Beads[static_cast<size_t>(i)]->Transform().WorldCenter().y, std::max(lift.y + lift.height, target.y + target.height));

        // The tubes pulse in turn and a light runs along the arc; with motion reduced both hold still.
        auto alphas = [&cue] {
            std::vector<float> seen;
            for (int i = 0; i < cue.BeadsShown(); ++i) seen.push_back(cue.Beads[static_cast<size_t>(i)]->Color.a);
            return seen;
        };
        const std::vector<float> before = alphas();
        Seconds(BoardCoach::PULSE_SECONDS * 0.8f);
        EXPECT_EQ(Slot(from).Transform().LocalScale.x > 1.05f, !reduced);
        EXPECT_FLOAT_EQ(Slot(to).Transform().LocalScale.x, 1);
        EXPECT_EQ(alphas() != before, !reduced);
        Seconds(BoardCoach::PULSE_SECONDS * 4);
        EXPECT_EQ(Slot(to).Transform().LocalScale.x > 1.05f, !reduced);
        EXPECT_FLOAT_EQ(Slot(from).Transform().LocalScale.x, 1);
        if (reduced) {
            EXPECT_EQ(alphas(), std::vector<float>(before.size(), 1.0f));
        }

        // The next tap, on any tube, ends it.
        TapTube(from);
        EXPECT_EQ(Coach().HintFrom(), nullptr);
        EXPECT_FALSE(cue.IsShown());
        EXPECT_FLOAT_EQ(Slot(to).Transform().LocalScale.x, 1);
        EXPECT_EQ(Events("use_hint"), 1);
    }
}

TEST_F(BoardCoachTest, AHintOnABoardThatCannotBeWonAsItIsSaysWhatWinsIt) {
    StartAt(6);
    // Known stuck: said at once, for no advertisement.
    Deal(LOCKED_WITH_ROOM, false);
    ASSERT_TRUE(NoticeShown());
    TapObject(Ui().ButtonHint->GetGameObject());
    EXPECT_NE(LastAdPlacement(), "Ads_Hint_Reward");
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(Coach().HintFrom(), nullptr);
    // Asked directly on a stuck board before any notice: the answer is the notice.
    Deal({{0, 1, 0, 1}, {1, 0, 1, 0}, EMPTY_TUBE}, false);
    ShowBoard(LOCKED_WITH_ROOM);
    Coach().ShowHint();
    Settle();
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(Coach().HintFrom(), nullptr);

    // Only the extra tube wins, and a video for it is ready: the hint, free as the notice says so,
    // points at the tube's button.
    Deal(LOCKED_WITH_ROOM, true);
    Seconds(float(DemoAds::Service::Current().LoadSeconds) + Sloshkit::ButtonRewardVideo::CHECK_SECONDS + 0.1f);
    Settle();
    ASSERT_EQ(Coach().NoticeTitle->Content, BoardCoach::ADD_TUBE_TEXT);
    TapObject(Ui().ButtonHint->GetGameObject());
    EXPECT_NE(LastAdPlacement(), "Ads_Hint_Reward");
    EXPECT_EQ(Coach().HintFrom(), &Ui().ButtonMoreBotte->GetGameObject());
    EXPECT_FALSE(NoticeShown()) << "the hint takes the notice's place";
}

TEST_F(BoardCoachTest, APaidHintAlwaysEndsInAnAnswerOnScreen) {
    StartAt(6);
    const std::vector<Tube> board{{0, 1, 0, 1}, {1, 0, 1, 0}, EMPTY_TUBE};
    auto payForAHint = [this] {
        // A new video loads, and the hint's button offers it at its next check.
        Seconds(float(DemoAds::Service::Current().LoadSeconds) + Sloshkit::ButtonRewardVideo::CHECK_SECONDS + 0.1f);
        TapObject(Ui().ButtonHint->GetGameObject());
        GrantReward();
    };

    // Both searches give up: the player is told so, and no hint counts as used.
    Deal(board, false);
    BoardSolving::Install(nullptr); // every answer unknown
    payForAHint();
    Settle();
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(Coach().NoticeTitle->Content, BoardCoach::NO_HINT_TEXT);
    EXPECT_EQ(Coach().NoticeWays->Content, BoardCoach::NO_HINT_WAYS);
    EXPECT_EQ(Coach().HintFrom(), nullptr);
    EXPECT_FALSE(Coach().IsHintOwed());
    EXPECT_EQ(Events(BoardCoach::HINT_EVENT), 0);

    // The board changes while the search runs: the stale answer (an impossible pour) is dropped
    // and the board on screen gets its hint.
    Solver::InstallForGame();
    Deal(board, false);
    auto entered = std::make_shared<std::promise<void>>();
    auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    BoardSolving::Install([entered, released](const std::vector<Tube>&, bool, BoardSolving::Question question) {
        if (question == BoardSolving::Question::Shortest) return BoardSolving::Answer{}; // the deal's own question
        entered->set_value();
        released.wait();
        return BoardSolving::Answer{BoardSolving::Verdict::Winnable, 0, 1, true};
    });
    payForAHint();
    ASSERT_EQ(entered->get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    Solver::InstallForGame();
    const std::vector<Tube> changed{{1, 0, 1, 0}, {0, 1, 0, 1}, EMPTY_TUBE};
    ShowBoard(changed);
    Frames(2);
    release->set_value();
    Settle();
    ASSERT_NE(Coach().HintFrom(), nullptr);
    const auto [from, to] = HintedSlots();
    ASSERT_GE(from, 0);
    ASSERT_GE(to, 0);
    std::vector<Tube> after = changed;
    EXPECT_GT(TubeRules::ApplyPour(after[static_cast<size_t>(from)], after[static_cast<size_t>(to)]), 0) << from << " into " << to;
    EXPECT_FALSE(Coach().IsHintOwed());
    EXPECT_EQ(Events(BoardCoach::HINT_EVENT), 1);
}
} // namespace
