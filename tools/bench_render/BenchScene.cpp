/*
 * Builds a play screen from game objects once, then moves a single pour on it. The constructor
 * hangs background, board, buttons and text under one canvas and keeps raw pointers to the tilted
 * tube, its top layer and the top layer of the tube beside it. PosePour works only through those
 * pointers, so the objects must outlive its calls. Both rely on the child order AddTube creates:
 * the mask first, with its layers added bottom to top, then the glass.
 */
#include "BenchScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/TemplateBuilder.h"

using namespace Engine;
using namespace Engine::TemplateBuilder;

namespace {
constexpr int TUBES = 15;
constexpr int LAYERS = 4;
constexpr float TUBE_WIDTH = 160, TUBE_HEIGHT = 440; // the tube art's own size
const Color PALETTE[] = {{0.95f, 0.26f, 0.21f}, {0.13f, 0.59f, 0.95f}, {0.30f, 0.69f, 0.31f}, {1.0f, 0.76f, 0.03f}, {0.61f, 0.15f, 0.69f}, {1.0f, 0.60f, 0.0f}};

// The tube's cavity: straight walls at x 30..130 from the rim at y 40 down to a round bottom.
std::vector<Vector2> CavityShape() {
    std::vector<Vector2> shape;
    for (int i = 0; i <= 8; ++i) {
        float angle = Mathf::PI * float(i) / 8.0f; // left wall round to the right wall
        // Starts at the left wall (30, 370), passes the bottom (80, 420) at i = 4 and ends at the
        // right wall (130, 370).
        float x = 80 - 50 * std::cos(angle), y = 370 + 50 * std::sin(angle);
        // Fractions of the tube's box with y flipped: the bottom (80, 420) becomes about (0.5,
        // 0.045).
        shape.push_back({x / TUBE_WIDTH, 1 - y / TUBE_HEIGHT});
    }
    // Right rim before left, so the outline goes on round and does not cross itself.
    shape.push_back({130 / TUBE_WIDTH, 1 - 40 / TUBE_HEIGHT});
    shape.push_back({30 / TUBE_WIDTH, 1 - 40 / TUBE_HEIGHT});
    return shape;
}

GameObject* AddTube(GameObject& board, int index, Vector2 position, bool pouring) {
    GameObject* tube = Child("tube", board, {TUBE_WIDTH, TUBE_HEIGHT}, position);
    if (pouring) tube->Transform().LocalRotationZ = -60;
    std::string skin = "Sprites/tubes/tube_" + std::to_string(index % 6);
    Image* cavity = AddImage(*Child("mask", *tube, {TUBE_WIDTH, TUBE_HEIGHT}), skin + "_mask");
    cavity->GetGameObject().AddComponent<Mask>()->ClipShape = CavityShape();
    for (int layer = 0; layer < LAYERS; ++layer) {
        // Slot centres sit at -170, -75, 20 and 115; the 95 step equals the slot height, so layers
        // meet without a gap.
        GameObject* slot = Child("layer", cavity->GetGameObject(), {140, 95}, {0, -170 + 95.0f * float(layer)});
        Image* water = AddImage(*slot, "Sprites/fx/layer", PALETTE[(index + layer) % 6]);
        water->Transform().SetWorldRotationZ(0);
    }
    AddImage(*Child("glass", *tube, {TUBE_WIDTH, TUBE_HEIGHT}), skin + "_normal");
    return tube;
}

Image* TopLayer(GameObject* tube) {
    GameObject* cavity = tube->Child(0);
    return cavity->Child(cavity->ChildCount() - 1)->GetComponent<Image>();
}
} // namespace

BenchScene::BenchScene() {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    Canvas::RefreshAll();
    AddImage(*Child("background", *root, {1080, 1920}), "Sprites/backgrounds/theme_0");
    GameObject* board = GameObject::Create("board", root);
    for (int i = 0; i < TUBES; ++i) {
        // Five columns, three rows: tube 7 lands at (0, -40) and tube 6 beside it at (-200, -40).
        Vector2 position{-400.0f + 200.0f * float(i % 5), 520.0f - 560.0f * float(i / 5)};
        GameObject* tube = AddTube(*board, i, position, i == 7);
        if (i == 7) _pouring = tube, _draining = TopLayer(tube);
        if (i == 6) _filling = TopLayer(tube);
        AddText(*Child("label", *board, {160, 50}, position + Vector2{0, -250}), std::to_string(i + 1), {.FontSize = 36});
    }
    const char* buttons[] = {"Replay", "Undo", "Tube", "Menu", "Shop", "Skip", "Settings", "Coins", "Sound"};
    for (int i = 0; i < 9; ++i) {
        Vector2 position{-440.0f + 110.0f * float(i), -880};
        AddImage(*Child("button", *root, {100, 100}, position), "Sprites/ui/pixel", {0.2f, 0.2f, 0.3f, 0.8f});
        AddText(*Child("label", *root, {100, 40}, position), buttons[i], {.FontSize = 22});
    }
    for (int i = 0; i < 6; ++i) {
        std::string line = i == 0 ? "LEVEL 128" : "Undo x" + std::to_string(i);
        AddText(*Child("label", *root, {600, 60}, {0, 900.0f - 60.0f * float(i)}), line, {.FontSize = 44});
    }
    for (Image* layer : {_draining, _filling}) layer->Fill = Image::FillKind::Vertical;
}

void BenchScene::PosePour(float progress) {
    // Set from progress rather than added to, so poses can come in any order: 0.5 gives -70.
    _pouring->Transform().LocalRotationZ = -60 - 20 * progress;
    GameObject* cavity = _pouring->Child(0);
    // Level the layers after turning the tube, since its new angle carries them along.
    for (size_t i = 0; i < cavity->ChildCount(); ++i) cavity->Child(i)->Transform().SetWorldRotationZ(0);
    _draining->SetFillAmount(1 - progress);
    _filling->SetFillAmount(progress);
}
