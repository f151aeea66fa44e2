/*
 * Plays the shop through taps and frames of the running game. Coins come in from rewarded ads,
 * which rest between showings, and go out through the random button, which takes the price, saves
 * the prize at once and then lets a roulette of lit tiles reveal it. The tests compare the live
 * data, the stored copy and what the tiles, labels and board show. Several of them run all their
 * cases in one game, so each case first sets the coins or items it depends on.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "ShopFixture.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "puzzle/colours/Palette.h"
#include "puzzle/UIPlay.h"
#include "services/events/EventName.h"
#include "engine/ui/ScrollRect.h"
#include "shell/base/DataResources.h"
#include "shell/base/FormatUtil.h"
#include "shell/PrefabController.h"
#include "shell/base/ReducedMotion.h"
#include "engine/time/WallClock.h"
#include "sdk/firebase/RemoteConfig.h"
#include "services/GameBalance.h"
#include "shell/shop/CoinAdRest.h"
#include "shell/effects/MyShaker.h"

namespace {
namespace Audio = DATA_RESOURCES::AUDIO;
} // namespace

TEST_F(ShopFixture, RewardedAdsBuyASkinAfterThreeAndAThemeAfterFive) {
    // An ad pays 200 coins, so two leave 400, short of a tube's 500, and three make 600. Four
    // leave 800, short of a theme's 1000, and five pay for it exactly.
    const struct {
        bool IsTube;
        int Ads;
        int Price;
    } cases[] = {{true, 3, 500}, {false, 5, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.IsTube ? "tube" : "theme");
        // Tubes are the tab the shop opens on, so only the second case has to switch.
        if (!c.IsTube) Tap(Shop().ButtonThemes);
        Data().Coin = 0;
        for (int ad = 1; ad <= c.Ads; ++ad) {
            Tap(Shop().ButtonRandom); // too few coins: ignored
            EXPECT_EQ(Owned(c.IsTube), 1);
            EXPECT_EQ(Shop().ImageBkgRandom->Material, Engine::Material::GrayScale);
            int before = Data().Coin;
            // WatchAd also sets the rest to zero; without that the next round would find the ad
            // button resting for three minutes.
            WatchAd();
            EXPECT_EQ(Data().Coin, before + Sloshkit::GameBalance{}.coinReward);
            EXPECT_EQ(Stored().Coin, Data().Coin) << "a reward is saved at once";
        }
        EXPECT_EQ(LastPlacement(), EventName::RwAdsBonusCoin);
        // At 60 frames a second this is one frame more than a second, so a refresh falls within it
        // whatever its phase. The price button stays grey until then, even though the coins
        // already suffice.
        Frames(61); // the once-a-second refresh
        EXPECT_EQ(Shop().ImageBkgRandom->Material, Engine::Material::Normal);
        int coins = Data().Coin;
        Tap(Shop().ButtonRandom);
        EXPECT_EQ(Data().Coin, coins - c.Price);
        Seconds(2);
        EXPECT_FALSE(Shop().IsSpinning());
        EXPECT_EQ(Owned(c.IsTube), 2);
        int won = c.IsTube ? Data().DefaultTube : Data().DefaultTheme;
        // Item 0 is owned from the start, so a prize of 0 would mean that nothing new was won.
        EXPECT_NE(won, 0);
        EXPECT_TRUE(Tile(c.IsTube, won).IsUnlock());
        EXPECT_TRUE(Tile(c.IsTube, won).ImageCheck->GetGameObject().ActiveSelf());
        EXPECT_FALSE(Tile(c.IsTube, 0).ImageCheck->GetGameObject().ActiveSelf());
        DataGame stored = Stored();
        EXPECT_EQ(stored.Coin, Data().Coin) << "the award is saved at once";
        EXPECT_EQ(c.IsTube ? stored.TubeStatus : stored.ThemeStatus, c.IsTube ? Data().TubeStatus : Data().ThemeStatus);
        EXPECT_EQ(Sounds(Audio::EFFECT_TING), 1u);
        EXPECT_EQ(Engine::Recorder::Count("haptic", "medium"), 1u);
        // The sound and haptic counts above expect exactly one each, so the first case's records
        // must not carry over into the second.
        Engine::Recorder::Clear();
    }
}

TEST_F(ShopFixture, TheAdRestsThreeMinutesShownAsATimerAndGreysTheButton) {
    // The clock text sits inside the object that is shown and hidden, so visibility is checked on
    // the parent.
    Engine::GameObject& timer = *Shop().TextTime->GetGameObject().Parent();
    EXPECT_FALSE(timer.ActiveSelf());
    Tap(Shop().ButtonAds);
    Tap(Shop().ButtonAds); // the first ad is still on screen: a second request is the facade's business
    FinishAd();
    EXPECT_TRUE(timer.ActiveSelf());
    EXPECT_EQ(Shop().TextTime->Content, "03:00");
    EXPECT_EQ(Shop().ImageBkgAds->Material, Engine::Material::GrayScale);
    Frames(1);
    EXPECT_EQ(Shop().TextCoin->Content, "200") << "the balance is rewritten every frame";
    // One event in all, although the button was tapped twice.
    EXPECT_EQ(FirebaseGameEventNames(), std::vector<std::string>{DialogShop::EVENT_AD});

    size_t shown = AdsShown();
    Tap(Shop().ButtonAds);
    EXPECT_EQ(AdsShown(), shown) << "a resting ad is not offered";
    // Refreshed once a second: a countdown by one second a time from 03:00.
    std::vector<std::string> shownTimes{"03:00"};
    for (int frame = 0; frame < 183; ++frame) {
        Frames(1);
        if (Shop().TextTime->Content != shownTimes.back()) shownTimes.push_back(Shop().TextTime->Content);
    }
    // The starting 03:00 plus two or three changes: 183 frames are just over three seconds, and
    // where the refreshes fall within them is left open.
    EXPECT_GE(shownTimes.size(), 3u);
    EXPECT_LE(shownTimes.size(), 4u);
    // Entry i must read exactly 180 - i seconds, as in 03:00, 02:59, 02:58, so a skipped or
    // repeated second fails here.
    for (size_t i = 0; i < shownTimes.size(); ++i) EXPECT_EQ(shownTimes[i], FormatUtil::FormatTime(180 - std::int64_t(i), false));
    AdRest() = 0.5f;
    // Long enough both for the half second of rest to run out and for the next once-a-second
    // refresh to take the timer away.
    Seconds(1.1f);
    EXPECT_FALSE(timer.ActiveSelf());
    EXPECT_EQ(Shop().ImageBkgAds->Material, Engine::Material::Normal);
}

// The operator's balance sets the reward, the rest and the prices; a kept rest outlives a restart.
TEST_F(ShopFixture, TheRemoteBalanceSetsRewardRestAndPricesAndAKeptRestOutlivesARestart) {
    Firebase::RemoteConfig::SetDefaults(
        {{Sloshkit::GameBalance::REMOTE_KEY, R"({"coinReward": 50, "coinAdRest": 10, "tubePrice": 100, "themePrice": 150, "coinAdRestKept": true})"}});
    // SetUp opened the shop under the default balance; showing it again rewrites the reward and
    // price labels from the new one.
    Shop().Show();
    EXPECT_EQ(Shop().TextReward->Content, "+50");
    EXPECT_EQ(Shop().TextPrice->Content, "100");
    // WatchAd would zero the rest, which is what this test measures.
    WatchAdOnly();
    EXPECT_EQ(Data().Coin, 50);
    // The tolerance covers the frame that FinishAd runs to deliver the reward, during which the
    // rest may already count down.
    EXPECT_NEAR(AdRest(), 10, 0.1f);
    EXPECT_EQ(CoinAdRest::LeftAtStart(), 10) << "a restart at once rests the whole time";
    // Only the wall clock moves here, no frames run: 10 - 4 leaves 6 seconds. The further 60
    // seconds overshoot the end, and the answer stops at 0 instead of going negative.
    Engine::WallClock::Advance(std::chrono::seconds(4));
    EXPECT_EQ(CoinAdRest::LeftAtStart(), 6);
    Engine::WallClock::Advance(std::chrono::seconds(60));
    EXPECT_EQ(CoinAdRest::LeftAtStart(), 0);
    // One coin short of the remote price is refused; exactly the price is accepted and leaves 0.
    Data().Coin = 149;
    Tap(Shop().ButtonThemes);
    Tap(Shop().ButtonRandom);
    EXPECT_EQ(Data().Coin, 149) << "the themes cost 150";
    Data().Coin = 150;
    Tap(Shop().ButtonRandom);
    EXPECT_EQ(Data().Coin, 0);
}

TEST_F(ShopFixture, ARestIsNotKeptUnlessTheBalanceSaysSo) {
    WatchAdOnly();
    EXPECT_NEAR(AdRest(), 180, 0.1f);
    // The default balance still rests the ad for three minutes within the session, but a restart
    // would find none of it left.
    EXPECT_EQ(CoinAdRest::LeftAtStart(), 0);
}

// The two cases with eleven items owned show that one locked item of either kind keeps the ad on
// offer. With all twelve owned, only a balance that pays coins for wins keeps it.
TEST_F(ShopFixture, TheCoinAdGoesWhenAllTwelveItemsAreOwnedUnlessWinsPayCoins) {
    struct Case {
        int TubesOwned;
        int ThemesOwned;
        const char* Balance;
        bool Offered;
    } cases[] = {
        {6, 5, "{}", true},
        {5, 6, "{}", true},
        {6, 6, "{}", false},
        {6, 6, R"({"coinsPerWin": 1})", true},
    };
    for (const Case& c : cases) {
        Firebase::RemoteConfig::SetDefaults({{Sloshkit::GameBalance::REMOTE_KEY, c.Balance}});
        for (int id = 0; id < DialogShop::ITEM_COUNT; ++id) {
            // Writes the whole row, unlocked from item 0 upwards, so nothing is left over from the
            // case before.
            Data().TubeStatus[static_cast<size_t>(id)] = id < c.TubesOwned;
            Data().ThemeStatus[static_cast<size_t>(id)] = id < c.ThemesOwned;
        }
        // The status was written straight into the data, so the dialog is shown again to decide
        // afresh whether to offer the ad.
        Shop().Show();
        EXPECT_EQ(Shop().ButtonAds->GetGameObject().ActiveSelf(), c.Offered) << c.TubesOwned << " " << c.ThemesOwned << " " << c.Balance;
    }
}

TEST_F(ShopFixture, AnAdClosedEarlyGrantsNothingAndStartsNoRest) {
    Tap(Shop().ButtonAds);
    ASSERT_TRUE(DemoAds::Service::CloseShown()) << "closed before the end";
    // Crosses a once-a-second refresh, so a rest started by mistake would have had time to bring
    // up the timer.
    Seconds(1.1f);
    EXPECT_EQ(Data().Coin, 0);
    EXPECT_LE(AdRest(), 0);
    EXPECT_FALSE(Shop().TextTime->GetGameObject().Parent()->ActiveSelf());
}

TEST_F(ShopFixture, RandomShortOfCoinsShakesTheBalanceThatThenSettlesHome) {
    // One coin short, the closest balance that must still be refused.
    Data().Coin = Sloshkit::GameBalance{}.tubePrice - 1;
    Frames(2);
    const Engine::RectTransform& balance = Shop().BalanceShaker->Transform();
    // Taken before the tap, because the shake moves this same transform.
    const Engine::Vector3 home = balance.LocalPosition();
    auto away = [&] { return std::hypot(balance.LocalPosition().x - home.x, balance.LocalPosition().y - home.y); };
    // A fixed seed gives the same kicks on each run, so the distance threshold below cannot pass
    // one time and fail the next.
    Engine::Random::Seed(1); // the kicks are random
    Tap(Shop().ButtonRandom);
    float farthest = 0;
    for (int frame = 0; frame < 10; ++frame) {
        Frames(1);
        // The largest distance over ten frames is kept, as any single frame may catch the balance
        // swinging back through its home.
        farthest = std::max(farthest, away());
    }
    EXPECT_GT(farthest, 3.0f);
    EXPECT_EQ(Data().Coin, Sloshkit::GameBalance{}.tubePrice - 1);
    Seconds(1.5f);
    EXPECT_LT(away(), 0.05f);
}

TEST_F(ShopFixture, ARewardSaturatesAtTheLargestBalance) {
    // The second case lands exactly on the largest 32-bit value. The third has room for only 50 of
    // the 200 coins, so a plain addition would overflow by 150; the balance must stop at the
    // maximum instead.
    const struct {
        std::int32_t Before, After;
    } cases[] = {{0, 200}, {std::numeric_limits<std::int32_t>::max() - 200, std::numeric_limits<std::int32_t>::max()}, {std::numeric_limits<std::int32_t>::max() - 50, std::numeric_limits<std::int32_t>::max()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Before);
        Data().Coin = c.Before;
        WatchAd();
        EXPECT_EQ(Data().Coin, c.After);
        EXPECT_EQ(Stored().Coin, c.After);
    }
}

TEST_F(ShopFixture, TheRouletteLightsLockedTilesNeverTheSameTwiceAndAwardsTheLast) {
    // With item 0 owned, the cases leave five, two and one tubes locked. Two locked tubes still
    // give ten steps, which must then alternate between them. A single locked tube cannot follow
    // itself, so the roulette takes one step.
    const struct {
        std::vector<int> Owned; // besides item 0
        size_t Steps;
    } cases[] = {{{}, 10}, {{1, 2, 3}, 10}, {{1, 2, 3, 4}, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Owned.size());
        // The case before left its prize unlocked; starting from a fresh status keeps the number
        // of locked tubes as the table states it.
        Data().TubeStatus = DataGame::NewStatus();
        Own(true, c.Owned);
        Data().Coin = Sloshkit::GameBalance{}.tubePrice;
        // Copied before the tap, because the purchase marks the prize as owned at once. Checked
        // against the live data, the prize's own tile would count as unlocked while it is lit.
        const std::vector<bool> before = Data().TubeStatus;
        Engine::Recorder::Clear();
        Tap(Shop().ButtonRandom);
        std::vector<int> lit;
        // Two seconds, sampled on each frame. A tile is noted only when it differs from the last
        // one noted, so one that stays lit for several frames counts once.
        for (int frame = 0; frame < 120; ++frame) {
            int now = Lit(true);
            if (now >= 0 && (lit.empty() || lit.back() != now)) {
                EXPECT_FALSE(before[static_cast<size_t>(now)]) << "only tiles locked before the purchase are lit";
                lit.push_back(now);
            }
            Frames(1);
        }
        // The sounds count the steps independently of the tiles, which lets the next check notice
        // a repeated tile.
        EXPECT_EQ(Sounds(Audio::EFFECT_COIN_BONUS), c.Steps);
        EXPECT_EQ(lit.size(), c.Steps) << "a step that lit the same tile again would merge with the one before";
        ASSERT_FALSE(lit.empty());
        EXPECT_EQ(Data().DefaultTube, lit.back());
        EXPECT_TRUE(Tile(true, lit.back()).IsUnlock());
        EXPECT_EQ(Lit(true), -1);
        EXPECT_EQ(Data().Coin, 0);
        // Only the third case ends with all six tubes owned, and there the random button goes
        // away.
        EXPECT_EQ(Shop().ButtonRandom->GetGameObject().ActiveSelf(), Owned(true) < 6);
    }
}

TEST_F(ShopFixture, RandomDuringASpinChargesNothingAndStartsNoSecondRoulette) {
    // Coins for three purchases, so the extra taps are refused because of the spin and not for
    // want of money.
    Data().Coin = 3 * Sloshkit::GameBalance{}.tubePrice;
    Tap(Shop().ButtonRandom);
    Seconds(0.5f);
    ASSERT_TRUE(Shop().IsSpinning());
    Tap(Shop().ButtonRandom);
    Tap(Shop().ButtonRandom);
    // One price taken out of three: 1500 - 500 leaves 1000.
    EXPECT_EQ(Data().Coin, 2 * Sloshkit::GameBalance{}.tubePrice);
    Seconds(2);
    EXPECT_EQ(Sounds(Audio::EFFECT_COIN_BONUS), 10u);
    EXPECT_EQ(Owned(true), 2);
}

TEST_F(ShopFixture, APurchaseIsSavedWithItsPrizeBeforeTheRouletteShowsIt) {
    const struct {
        bool IsTube;
        int Price;
    } cases[] = {{true, Sloshkit::GameBalance{}.tubePrice}, {false, Sloshkit::GameBalance{}.themePrice}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.IsTube ? "tube" : "theme");
        if (!c.IsTube) Tap(Shop().ButtonThemes);
        // The spare coin shows that exactly the price was taken: 501 leaves 1 for a tube, 1001
        // leaves 1 for a theme.
        Data().Coin = c.Price + 1;
        Tap(Shop().ButtonRandom);
        DataGame stored = Stored(); // no frame since the tap: what a kill now leaves
        EXPECT_EQ(stored.Coin, 1);
        int won = c.IsTube ? stored.DefaultTube : stored.DefaultTheme;
        // Stops the test before a missing prize could be used as a tile index further down.
        ASSERT_GE(won, 1);
        EXPECT_EQ(c.IsTube ? stored.TubeStatus : stored.ThemeStatus, c.IsTube ? Data().TubeStatus : Data().ThemeStatus);
        EXPECT_EQ(Owned(c.IsTube), 2);
        TapObject(Tile(c.IsTube, 0).GetGameObject()); // an owned tile: ignored while the roulette shows the prize
        Seconds(2);
        EXPECT_FALSE(Shop().IsSpinning());
        EXPECT_EQ(c.IsTube ? Data().DefaultTube : Data().DefaultTheme, won);
        EXPECT_TRUE(Tile(c.IsTube, won).ImageCheck->GetGameObject().ActiveSelf());
    }
}

TEST_F(ShopFixture, ClosingMidSpinEndsTheRouletteOnItsPrizeAndTheBoardShowsIt) {
    // One price for the spin that is cut short and one for the purchase after reopening.
    Data().Coin = 2 * Sloshkit::GameBalance{}.tubePrice;
    Tap(Shop().ButtonRandom);
    // The prize is already settled when the tap returns, so closing the shop must not change it.
    const int won = Data().DefaultTube;
    Seconds(0.5f);
    ASSERT_TRUE(Shop().IsSpinning());
    // A tile is lit at this point, which gives the check for no lit tile after closing something
    // to prove.
    ASSERT_GE(Lit(true), 1);
    Tap(Shop().ButtonHome);
    EXPECT_FALSE(Shop().GetGameObject().ActiveSelf());
    EXPECT_FALSE(Shop().IsSpinning());
    EXPECT_EQ(Owned(true), 2);
    EXPECT_EQ(Data().DefaultTube, won);
    EXPECT_EQ(Lit(true), -1);
    EXPECT_EQ(Stored().TubeStatus, Data().TubeStatus);
    EXPECT_EQ(Stored().Coin, Sloshkit::GameBalance{}.tubePrice);
    EXPECT_TRUE(BoardWears(won));

    Shop().Show();
    Seconds(0.3f);
    // A spin still counted as running after the close would swallow this tap, as taps during a
    // spin are ignored.
    Tap(Shop().ButtonRandom);
    EXPECT_EQ(Data().Coin, 0) << "the random button still works";
    EXPECT_TRUE(Shop().IsSpinning());
}

TEST_F(ShopFixture, TabTapsDuringASpinAreIgnoredAndTheAwardStaysOnItsTab) {
    Data().Coin = Sloshkit::GameBalance{}.tubePrice;
    Tap(Shop().ButtonRandom);
    Seconds(0.3f);
    // Drops whatever the purchase has sent, so that the empty list below speaks for the tab tap
    // alone.
    Firebase::Analytics::ClearEvents();
    Tap(Shop().ButtonThemes);
    EXPECT_TRUE(Shop().IsTubeShop);
    EXPECT_TRUE(Shop().SRTubes->GetGameObject().ActiveSelf());
    EXPECT_TRUE(FirebaseEventNames().empty());
    Seconds(2);
    EXPECT_EQ(Owned(true), 2);
    EXPECT_EQ(Owned(false), 1);

    Tap(Shop().ButtonThemes); // after the spin the tab works again
    Seconds(0.2f);
    EXPECT_FALSE(Shop().IsTubeShop);
    EXPECT_EQ(Shop().TextTitle->Content, "THEMES");
    EXPECT_EQ(Shop().TextPrice->Content, "1000");
    EXPECT_FLOAT_EQ(Shop().ButtonThemes->Transform().AnchoredPosition.y, DialogShop::TAB_UP_Y);
    EXPECT_FLOAT_EQ(Shop().ButtonTube->Transform().AnchoredPosition.y, DialogShop::TAB_DOWN_Y);
    Tap(Shop().ButtonThemes); // the shown tab again: only its event
    // Nothing was cleared since the spin, so the list also shows that the ignored tap and the
    // award sent no events.
    EXPECT_EQ(FirebaseEventNames(), (std::vector<std::string>{DialogShop::EVENT_THEMES, DialogShop::EVENT_THEMES}));
}

TEST_F(ShopFixture, ATapOnAnUnlockedTileMovesTheCheckAndTheBoardFollowsOnClose) {
    Own(true, {3});
    Own(false, {4});
    Tap(Shop().ButtonTube);
    TapObject(Tile(true, 2).GetGameObject()); // locked: ignored
    EXPECT_EQ(Data().DefaultTube, 0);
    TapObject(Tile(true, 3).GetGameObject());
    EXPECT_EQ(Data().DefaultTube, 3);
    EXPECT_TRUE(Tile(true, 3).ImageCheck->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Tile(true, 0).ImageCheck->GetGameObject().ActiveSelf());
    EXPECT_TRUE(BoardWears(0)) << "the board waits for the close";
    Tap(Shop().ButtonThemes);
    TapObject(Tile(false, 4).GetGameObject());
    Tap(Shop().ButtonHome);
    EXPECT_TRUE(BoardWears(3));
    // The tube and the theme were chosen on different tabs, and the one close applies both.
    EXPECT_EQ(Play()->UiPlay->ImageBackground->Sprite, GameController::PrefabController->SpritesBackground[4]);
}

TEST_F(ShopFixture, TilesShowLockCheckAndTintsByState) {
    Own(true, {2});
    Own(false, {2});
    Data().DefaultTube = 2;
    // Own refreshed the tiles before the default tube was changed, so they need another refresh to
    // move the check to tube 2.
    Shop().RefrestInfo();
    Engine::Color blue;
    Engine::Color::TryParseHtml(Palette::COLOURS[2], blue);
    // For each kind the table has a chosen, an owned but not chosen and a locked tile. The check
    // follows the chosen item and the lock follows ownership. A locked tile loses its own water
    // colour, while the panel tint changes only for tubes.
    const struct {
        bool IsTube;
        int Id;
        bool Check, Lock;
        Engine::Color Panel, Icon, Water;
    } cases[] = {
        {true, 2, true, false, ThemeItem::TUBE_PANEL_UNLOCKED, Engine::Color::White(), blue},
        {true, 0, false, false, ThemeItem::TUBE_PANEL_UNLOCKED, Engine::Color::White(), Play()->GameColors[0]},
        {true, 4, false, true, ThemeItem::TUBE_PANEL_LOCKED, ThemeItem::ICON_LOCKED, ThemeItem::WATER_LOCKED},
        {false, 0, true, false, Engine::Color::White(), Engine::Color::White(), Play()->GameColors[0]},
        {false, 2, false, false, Engine::Color::White(), Engine::Color::White(), Play()->GameColors[2]},
        {false, 5, false, true, Engine::Color::White(), ThemeItem::THEME_ICON_LOCKED, ThemeItem::WATER_LOCKED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.IsTube ? "tube " : "theme ") + std::to_string(c.Id));
        ThemeItem& tile = Tile(c.IsTube, c.Id);
        EXPECT_EQ(tile.ImageCheck->GetGameObject().ActiveSelf(), c.Check);
        EXPECT_EQ(tile.ImageLock->GetGameObject().ActiveSelf(), c.Lock);
        EXPECT_EQ(tile.ImageBackground2->Color, c.Panel);
        EXPECT_EQ(tile.ImageIcon->Color, c.Icon);
        EXPECT_EQ(tile.ImageWater->Color, c.Water);
    }
}

TEST_F(ShopFixture, CoinsBurstOutAndFlyIntoTheBalanceAboveTheDialogs) {
    PrefabController& art = *GameController::PrefabController;
    Engine::GameObject& layer = GameController::DialogManager->GetGameObject();
    // New coins are added after the existing children, so this count is also the index of the
    // first coin.
    size_t children = layer.ChildCount();
    int landed = 0;
    Engine::Vector3 from = Shop().ButtonAds->Transform().WorldPosition();
    art.StartMoneyEffect({from.x, from.y}, *Shop().ImageCoin, 20, [&] { ++landed; });
    EXPECT_EQ(Sounds(Audio::EFFECT_COIN_FLY), 1u);
    ASSERT_EQ(layer.ChildCount(), children + 20);
    Engine::GameObject& coin = *layer.Child(children);
    EXPECT_EQ(coin.Transform().LocalScale.x, 0);
    EXPECT_EQ(coin.GetComponent<Engine::Image>()->Sprite, Shop().ImageCoin->Sprite);
    // A coin in flight must not catch taps meant for the buttons beneath it.
    EXPECT_FALSE(coin.GetComponent<Engine::Image>()->RaycastTarget);
    Seconds(0.45f);
    EXPECT_GT(coin.Transform().LocalScale.x, 0.5f);
    Seconds(1.6f); // the slowest lands after 0.1 + 0.5 + 0.2 + 1.0 + 0.1 s
    // The callback runs once for the burst, not once for each of the 20 coins. By now 0.45 + 1.6 =
    // 2.05 seconds have passed, and the slowest coin needs 1.9.
    EXPECT_EQ(landed, 1);
    // The landed coins wait, hidden, in the pool, and the next burst flies the same ones.
    auto shown = [&] {
        size_t count = 0;
        for (size_t i = 0; i < layer.ChildCount(); ++i) count += layer.Child(i)->ActiveSelf() ? 1 : 0;
        return count;
    };
    EXPECT_EQ(shown(), children);
    art.StartMoneyEffect({from.x, from.y}, *Shop().ImageCoin, 20, [&] { ++landed; });
    // The same number of children as in the first burst means that no new coin was made.
    EXPECT_EQ(layer.ChildCount(), children + 20);
    EXPECT_EQ(shown(), children + 20);
    EXPECT_TRUE(layer.Child(layer.ChildCount() - 1)->ActiveSelf()) << "a reused coin draws above the dialogs";
}

// With motion reduced no coin flies: one shows on the balance, fades there, and the callback runs
// when it has gone.
TEST_F(ShopFixture, WithMotionReducedOneCoinFadesOnTheBalance) {
    ReducedMotion::Set(true);
    PrefabController& art = *GameController::PrefabController;
    Engine::GameObject& layer = GameController::DialogManager->GetGameObject();
    size_t children = layer.ChildCount();
    int landed = 0;
    Engine::Vector3 from = Shop().ButtonAds->Transform().WorldPosition();
    art.StartMoneyEffect({from.x, from.y}, *Shop().ImageCoin, 20, [&] { ++landed; });
    EXPECT_EQ(Sounds(Audio::EFFECT_COIN_FLY), 1u);
    // Twenty coins are asked for, but only one is made.
    ASSERT_EQ(layer.ChildCount(), children + 1);
    Engine::GameObject& coin = *layer.Child(children);
    const Engine::Vector3 balance = Shop().ImageCoin->Transform().WorldPosition();
    // Looks at 0, 0.2, 0.4 and 0.6 seconds; the coin must not have moved and the callback must not
    // have run at any of them.
    for (int step = 0; step < 4; ++step) {
        EXPECT_NEAR(coin.Transform().WorldPosition().x, balance.x, 1e-3f);
        EXPECT_NEAR(coin.Transform().WorldPosition().y, balance.y, 1e-3f);
        EXPECT_EQ(landed, 0);
        Seconds(0.2f);
    }
    EXPECT_LT(coin.GetComponent<Engine::Image>()->Color.a, 0.9f) << "fading where it is";
    Seconds(0.3f);
    EXPECT_EQ(landed, 1);
    EXPECT_FALSE(coin.ActiveSelf()) << "back in the pool";
    // A full-motion burst after it flies coins that are not faded out.
    ReducedMotion::Set(false);
    art.StartMoneyEffect({from.x, from.y}, *Shop().ImageCoin, 20, nullptr);
    // The fade left this coin nearly transparent in the pool, so its alpha has to be restored when
    // it is used again.
    EXPECT_EQ(coin.GetComponent<Engine::Image>()->Color.a, 1);
}
