#include "puzzle/PlayScene.h"

#include <string>

#include "ads/ButtonRewardVideo.h"
#include "engine/ui/ImageFitter.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TemplateBuilder.h"
#include "engine/ui/Text.h"
#include "puzzle/BoardCoach.h"
#include "puzzle/BoardFitter.h"
#include "puzzle/Bottle.h"
#include "puzzle/BottleTemp.h"
#include "puzzle/LevelController.h"
#include "puzzle/colours/Palette.h"
#include "puzzle/HintCue.h"
#include "puzzle/PlayController.h"
#include "puzzle/SymbolsTip.h"
#include "puzzle/TubeTemplate.h"
#include "puzzle/UIPlay.h"
#include "puzzle/WinPopup.h"
#include "services/events/EventName.h"
#include "shell/AdditionButton.h"
#include "shell/effects/EffectTemplates.h"
#include "shell/helpers/BackgroundFitter.h"
#include "shell/helpers/CanvasHelper.h"

// The play scene. Script paths of what a player taps:
//   PlayStage/Board/Rows/Row<r>/Bottle[<i>]   the tube slots (r = 0..2, five each)
//   PlayStage/Hud/TopBar/ButtonMenu, PlayStage/Hud/TopBar/ButtonReplay
//   PlayStage/Hud/BottomBar/ButtonUndo, PlayStage/Hud/BottomBar/ButtonHint, PlayStage/Hud/BottomBar/ButtonMoreBotte
//   PlayStage/Hud/BottomBar/SymbolsTip/ButtonYes, PlayStage/Hud/BottomBar/SymbolsTip/ButtonNotNow
//   PlayStage/WinPopup/ButtonNext
namespace {
using namespace Engine::TemplateBuilder;

constexpr float ROW_SPACING = 100;
constexpr Engine::Vector2 NOTICE_SIZE{900, 150};
constexpr float NOTICE_GAP = 16; // between the bottom bar and the coach's notice
constexpr float TUBE_SPACING = 24;
constexpr int HINT_BEADS = 32; // enough for an arc across the board and its rows
const Engine::Color TEXT_COLOR{1, 1, 1, 1};
const Engine::Color SHADOW_COLOR{0.16f, 0.06f, 0.3f, 0.7f}; // strong enough for white on the light themes
const Engine::Color NOTICE_COLOR{0.16f, 0.06f, 0.3f, 0.85f};
constexpr Engine::Vector2 TIP_SIZE{1000, 150}; // in the notice's lane
const Engine::Color TIP_YES_COLOR{0.36f, 0.8f, 0.42f, 1};
const Engine::Color TIP_NOT_NOW_COLOR{0.55f, 0.5f, 0.72f, 1};

// A label in the play screen's look: white, with a shadow that keeps it readable on every theme.
Engine::Text* Label(Engine::GameObject& parent, const std::string& name, const std::string& content, float size,
                    Engine::Vector2 box, Engine::Vector2 position = {0, 0}, bool bold = true) {
    auto* text = AddText(*Child(name, parent, box, position), content, {.FontSize = size, .Bold = bold, .Color = TEXT_COLOR});
    text->ShadowColor = SHADOW_COLOR;
    return text;
}

// A round button with an icon; returns the button.
Engine::Button* RoundButton(const std::string& name, Engine::GameObject& parent, const std::string& icon, Engine::Vector2 anchor,
                            Engine::Vector2 position) {
    Engine::GameObject* object = Child(name, parent, {160, 160}, position, anchor);
    auto* button = AddButton(*object, "Sprites/ui/button_round");
    object->AddComponent<AdditionButton>();
    AddImage(*Child("Icon", *object, {88, 88}), icon)->RaycastTarget = false;
    return button;
}

Engine::GameObject* AdBadge(Engine::GameObject& button) {
    Engine::GameObject* badge = Child("AdsBadge", button, {64, 64}, {-14, -14}, {1, 1});
    AddImage(*badge, "Sprites/ui/badge_ad")->RaycastTarget = false;
    return badge;
}

// The hint's arc over the board, in the board's space; hidden until a hint shows a pour.
HintCue* BuildHintCue(Engine::GameObject& board) {
    Engine::GameObject* object = Stretched("HintCue", board);
    auto* cue = object->AddComponent<HintCue>();
    for (int i = 0; i < HINT_BEADS; ++i) {
        Engine::Image* bead = AddImage(*Child("Bead", *object, {40, 40}), "Sprites/fx/hint_dot");
        bead->RaycastTarget = false;
        cue->Beads.emplace_back(bead);
    }
    Engine::GameObject* head = Child("Head", *object, {96, 96});
    head->Transform().Pivot = {74.0f / 80.0f, 0.5f}; // its tip
    cue->Head = AddImage(*head, "Sprites/fx/hint_arrow");
    cue->Head->RaycastTarget = false;
    return cue;
}

void BuildBoard(Engine::GameObject& stage, PlayController& play) {
    Engine::GameObject* board = Child("Board", stage, {1080, 1560});
    Engine::GameObject* rows = Child("Rows", *board, {1080, 1560});
    rows->AddComponent<Engine::VerticalLayoutGroup>()->Spacing = ROW_SPACING;
    // On a wide screen the rows may stand in one line, spaced as the tubes in a row.
    auto* line = rows->AddComponent<Engine::HorizontalLayoutGroup>();
    line->Spacing = TUBE_SPACING;
    line->SetEnabled(false);
    for (int r = 0; r < 3; ++r) {
        Engine::GameObject* row = Child("Row" + std::to_string(r), *rows, {1080, TubeTemplate::HEIGHT});
        auto* layout = row->AddComponent<Engine::HorizontalLayoutGroup>();
        layout->Spacing = TUBE_SPACING;
        play.HorizontalLayoutGroups[static_cast<size_t>(r)] = layout;
        for (int i = 0; i < 5; ++i) {
            Engine::GameObject* slot = Child("Bottle", *row, {TubeTemplate::WIDTH, TubeTemplate::HEIGHT});
            slot->Transform().Pivot = {0.5f, TubeTemplate::PIVOT_Y};
            // The whole slot takes the taps, also while the copy stands in for the tube.
            AddImage(*slot, "Sprites/ui/pixel", Engine::Color::Clear());
            auto* tube = slot->AddComponent<Bottle>();
            tube->Id = r * 5 + i;
            tube->Button = slot->AddComponent<Engine::Button>();
            TubeTemplate::BuildContent(*slot, *tube, false);
            play.Bottles[static_cast<size_t>(r * 5 + i)] = tube;
        }
    }
    // The copy is a sibling of the rows' container and draws above every tube.
    Engine::GameObject* copyObject = Child("BottleTemp", *board, {TubeTemplate::WIDTH, TubeTemplate::HEIGHT});
    copyObject->Transform().Pivot = {0.5f, TubeTemplate::PIVOT_Y};
    auto* copy = copyObject->AddComponent<BottleTemp>();
    Engine::GameObject* stream = Child("WaterLine", *copyObject, {5, 0});
    stream->Transform().Pivot = {0.5f, 1};
    stream->Transform().SetLocalPosition({32.5f, -40, 0});
    stream->Transform().LocalScale = {4, 1, 1}; // the 5-unit stream drawn four times as wide
    copy->WaterLine = AddImage(*stream, "Sprites/fx/stream");
    copy->WaterLine->RaycastTarget = false;
    stream->SetActive(false);
    TubeTemplate::BuildContent(*copyObject, *copy, true);
    copyObject->SetActive(false);
    play.BottleTemp = copy;
}

// The coach's notice (a stuck board, a hint not found) slides in just above the bottom controls
// and moves with them, in a lane the board keeps free; it takes no taps, so the buttons under it
// while it slides still work.
void BuildCoachNotice(Engine::GameObject& hud, Engine::GameObject& bottomBar, PlayController& play, UIPlay& ui) {
    Engine::GameObject* notice = Child("CoachNotice", bottomBar, NOTICE_SIZE, {0, NOTICE_GAP + NOTICE_SIZE.y / 2}, {0.5f, 1});
    AddImage(*notice, "Sprites/ui/pill", NOTICE_COLOR)->RaycastTarget = false;
    auto* coach = hud.AddComponent<BoardCoach>();
    coach->NoticeTitle = Label(*notice, "Title", BoardCoach::STUCK_TEXT, 50, {860, 64}, {0, 28});
    coach->NoticeWays = Label(*notice, "Ways", "", 38, {860, 52}, {0, -34}, false);
    coach->Notice = notice;
    coach->Play = &play;
    coach->Ui = &ui;
    ui.Coach = coach;
}

// The colour symbols' tip, in the notice's lane over the bottom controls; drawn above the notice.
void BuildSymbolsTip(Engine::GameObject& hud, Engine::GameObject& bottomBar, PlayController& play, UIPlay& ui) {
    Engine::GameObject* panel = Child("SymbolsTip", bottomBar, TIP_SIZE, {0, NOTICE_GAP + TIP_SIZE.y / 2}, {0.5f, 1});
    AddImage(*panel, "Sprites/ui/pill", NOTICE_COLOR);
    AddImage(*Child("Icon", *panel, {80, 80}, {-440, 0}), "Sprites/ui/icon_symbols")->RaycastTarget = false;
    Label(*panel, "Title", SymbolsTip::TITLE, 36, {540, 56}, {-135, 26});
    Label(*panel, "Question", SymbolsTip::QUESTION, 29, {540, 48}, {-135, -28}, false);
    auto button = [panel](const std::string& name, const std::string& label, Engine::Color face, float x) {
        Engine::GameObject* object = Child(name, *panel, {184, 140}, {x, 0});
        Engine::Button* made = AddButton(*object, "Sprites/ui/tip_button", face);
        object->AddComponent<AdditionButton>();
        Label(*object, "Label", label, 32, {176, 80}, {0, 4});
        return made;
    };
    auto* tip = hud.AddComponent<SymbolsTip>();
    tip->ButtonYes = button("ButtonYes", "Yes", TIP_YES_COLOR, 200);
    tip->ButtonNotNow = button("ButtonNotNow", "Not now", TIP_NOT_NOW_COLOR, 398);
    tip->Panel = panel;
    tip->Play = &play;
    tip->Coach = ui.Coach;
}

void BuildHud(Engine::GameObject& stage, PlayController& play, UIPlay& ui) {
    Engine::GameObject* hud = Stretched("Hud", stage);

    Engine::GameObject* top = Strip("TopBar", *hud, 1, 220, UIPlay::TOP_BAR_Y);
    ui.ButtonMenu = RoundButton("ButtonMenu", *top, "Sprites/ui/icon_menu", {0, 0.5f}, {130, 0});
    ui.ButtonReplay = RoundButton("ButtonReplay", *top, "Sprites/ui/icon_replay", {1, 0.5f}, {-130, 0});
    Label(*top, "LabelLevel", "LEVEL", 44, {400, 60}, {0, 50});
    ui.TextLevel = Label(*top, "TextLevel", "1", UIPlay::LEVEL_FONT_SIZE, {400, 110}, {0, -20});

    ui.TextTut = Label(*hud, "TextTut", "Tap a tube, then tap another to pour", 48, {960, 140}, {0, UIPlay::TUTORIAL_Y}, false);

    Engine::GameObject* bottom = Strip("BottomBar", *hud, 0, 220, UIPlay::BOTTOM_BAR_Y);
    ui.ButtonUndo = RoundButton("ButtonUndo", *bottom, "Sprites/ui/icon_undo", {0.5f, 0.5f}, {-200, 0});
    Engine::GameObject* counter = Child("UndoCount", ui.ButtonUndo->GetGameObject(), {76, 76}, {16, -16}, {0, 1});
    AddImage(*counter, "Sprites/ui/badge_count")->RaycastTarget = false;
    ui.TextUndo = Label(*counter, "TextUndo", "5", 44, {76, 76});
    ui.AdsUndo = AdBadge(ui.ButtonUndo->GetGameObject());
    ui.UndoRewardVideo = ui.ButtonUndo->GetGameObject().AddComponent<Sloshkit::ButtonRewardVideo>();
    ui.UndoRewardVideo->placement = EventName::RwAdsUndo;
    ui.ButtonMoreBotte = RoundButton("ButtonMoreBotte", *bottom, "Sprites/ui/icon_add_tube", {0.5f, 0.5f}, {200, 0});
    AdBadge(ui.ButtonMoreBotte->GetGameObject());
    ui.ButtonMoreBotte->GetGameObject().AddComponent<Sloshkit::ButtonRewardVideo>()->placement = EventName::RwAdsBuyTube;
    ui.ButtonHint = RoundButton("ButtonHint", *bottom, "Sprites/ui/icon_hint", {0.5f, 0.5f}, {0, 0});
    AdBadge(ui.ButtonHint->GetGameObject());
    ui.ButtonHint->GetGameObject().AddComponent<Sloshkit::ButtonRewardVideo>()->placement = EventName::RwAdsHint;
    ui.TopBar = top;
    ui.BottomBar = bottom;
    ui.PlayController = &play;
    BuildCoachNotice(*hud, *bottom, play, ui);
    BuildSymbolsTip(*hud, *bottom, play, ui);
}

// The board fits between the HUD's bars and over the coach's notice's lane, across the safe area.
void FitBoard(Engine::GameObject& stage, UIPlay& ui) {
    auto* fitter = stage.Find("Board")->AddComponent<BoardFitter>();
    fitter->SafeArea = &stage.Find("Hud")->Transform();
    fitter->TopBar = &ui.TopBar->Transform();
    fitter->BottomBar = &ui.BottomBar->Transform();
    fitter->BottomRoom = NOTICE_GAP + NOTICE_SIZE.y;
    fitter->Rows = stage.Find("Board/Rows")->GetComponent<Engine::VerticalLayoutGroup>();
    fitter->SideBySide = stage.Find("Board/Rows")->GetComponent<Engine::HorizontalLayoutGroup>();
    fitter->TubeSpacing = TUBE_SPACING;
}

void BuildWinPopup(Engine::GameObject& stage, PlayController& play, UIPlay& ui) {
    Engine::GameObject* popupObject = Stretched("WinPopup", stage);
    auto* popup = popupObject->AddComponent<WinPopup>();
    popup->ImageBackground = AddImage(*Stretched("ImageBackground", *popupObject), "Sprites/ui/pixel", Engine::Color::Clear());
    Engine::GameObject* ribbon = Child("ImageTop", *popupObject, {800, 260}, {0, 260});
    popup->ImageTop = AddImage(*ribbon, "Sprites/ui/win_ribbon");
    popup->ImageTop->RaycastTarget = false;
    Label(*ribbon, "Title", "Excellent!", 84, {640, 110}, {0, -50});
    Engine::GameObject* next = Child("ButtonNext", *popupObject, {420, 140}, {0, -160});
    popup->ButtonNext = AddButton(*next, "Sprites/ui/button_wide");
    next->AddComponent<AdditionButton>();
    EffectTemplates::AddShine(*next);
    Label(*next, "Label", "Next", 64, {380, 110});
    popup->PlayController = &play;
    popupObject->SetActive(false);
    ui.WinPopup = popup;
}
} // namespace

void BuildPlayScene() {
    Engine::GameObject* stage = Engine::GameObject::Create("PlayStage");
    stage->AddComponent<Engine::Canvas>();
    Engine::GameObject* background = Engine::GameObject::Create("Background", stage);
    auto* backgroundImage = background->AddComponent<Engine::Image>();
    backgroundImage->RaycastTarget = false;
    background->AddComponent<Engine::ImageFitter>(); // covers any screen shape without stretching the art
    background->AddComponent<BackgroundFitter>();    // in the theme's cut for the screen's shape

    auto* levels = stage->AddComponent<LevelController>();
    auto* ui = stage->AddComponent<UIPlay>();
    ui->ImageBackground = backgroundImage;
    auto* play = stage->AddComponent<PlayController>();
    levels->PlayController = play;
    play->LevelController = levels;
    play->UiPlay = ui;
    BuildBoard(*stage, *play);
    BuildHud(*stage, *play, *ui);
    ui->Coach->Cue = BuildHintCue(*stage->Find("Board"));
    CanvasHelper::AddTo(*stage, &stage->Find("Hud")->Transform());
    FitBoard(*stage, *ui);
    BuildWinPopup(*stage, *play, *ui);
    play->CompleteEffect = EffectTemplates::Completion();
    play->WinEffect = EffectTemplates::Confetti(Palette::COLOURS);
}
