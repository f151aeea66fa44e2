#include "BenchScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

using namespace Engine;

namespace {
constexpr int TUBES = 15;
constexpr int LAYERS = 4;
constexpr float TUBE_WIDTH = 160, TUBE_HEIGHT = 440; // the tube art's own size
const Color PALETTE[] = {{0.95f, 0.26f, 0.21f}, {0.13f, 0.59f, 0.95f}, {0.30f, 0.69f, 0.31f}, {1.0f, 0.76f, 0.03f},
                         {0.61f, 0.15f, 0.69f}, {1.0f, 0.60f, 0.0f}};

Image* AddImage(const std::string& name, GameObject* parent, const std::string& sprite, Vector2 position, Vector2 size,
                Color color = Color::White()) {
    GameObject* object = GameObject::Create(name, parent);
    object->Transform().AnchoredPosition = position;
    object->Transform().SizeDelta = size;
    Image* image = object->AddComponent<Image>();
    image->Sprite = Resources::LoadSprite(sprite);
    image->Color = color;
    return image;
}

void AddText(GameObject* parent, const std::string& content, Vector2 position, Vector2 size, float fontSize) {
    GameObject* object = GameObject::Create("label", parent);
    object->Transform().AnchoredPosition = position;
    object->Transform().SizeDelta = size;
    Text* text = object->AddComponent<Text>();
    text->Content = content;
    text->FontSize = fontSize;
}

// The tube's cavity: straight walls at x 30..130 from the rim at y 40 down to a round bottom.
std::vector<Vector2> CavityShape() {
    std::vector<Vector2> shape;
    for (int i = 0; i <= 8; ++i) {
        float angle = Mathf::PI * float(i) / 8.0f; // left wall round to the right wall
        float x = 80 - 50 * std::cos(angle), y = 370 + 50 * std::sin(angle);
        shape.push_back({x / TUBE_WIDTH, 1 - y / TUBE_HEIGHT});
    }
    shape.push_back({130 / TUBE_WIDTH, 1 - 40 / TUBE_HEIGHT});
    shape.push_back({30 / TUBE_WIDTH, 1 - 40 / TUBE_HEIGHT});
    return shape;
}

GameObject* AddTube(GameObject* board, int index, Vector2 position, bool pouring) {
    GameObject* tube = GameObject::Create("tube", board);
    tube->Transform().AnchoredPosition = position;
    tube->Transform().SizeDelta = {TUBE_WIDTH, TUBE_HEIGHT};
    if (pouring) tube->Transform().LocalRotationZ = -60;
    std::string skin = "Sprites/tubes/tube_" + std::to_string(index % 6);
    Image* cavity = AddImage("mask", tube, skin + "_mask", {0, 0}, {TUBE_WIDTH, TUBE_HEIGHT});
    cavity->GetGameObject().AddComponent<Mask>()->ClipShape = CavityShape();
    for (int layer = 0; layer < LAYERS; ++layer) {
        Image* water = AddImage("layer", &cavity->GetGameObject(), "Sprites/fx/layer", {0, -170 + 95.0f * float(layer)},
                                {140, 95}, PALETTE[(index + layer) % 6]);
        water->Transform().SetWorldRotationZ(0);
    }
    AddImage("glass", tube, skin + "_normal", {0, 0}, {TUBE_WIDTH, TUBE_HEIGHT});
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
    AddImage("background", root, "Sprites/backgrounds/theme_0", {0, 0}, {1080, 1920});
    GameObject* board = GameObject::Create("board", root);
    for (int i = 0; i < TUBES; ++i) {
        Vector2 position{-400.0f + 200.0f * float(i % 5), 520.0f - 560.0f * float(i / 5)};
        GameObject* tube = AddTube(board, i, position, i == 7);
        if (i == 7) _pouring = tube, _draining = TopLayer(tube);
        if (i == 6) _filling = TopLayer(tube);
        AddText(board, std::to_string(i + 1), position + Vector2{0, -250}, {160, 50}, 36);
    }
    const char* buttons[] = {"Replay", "Undo", "Tube", "Menu", "Shop", "Skip", "Settings", "Coins", "Sound"};
    for (int i = 0; i < 9; ++i) {
        Vector2 position{-440.0f + 110.0f * float(i), -880};
        AddImage("button", root, "Sprites/ui/pixel", position, {100, 100}, {0.2f, 0.2f, 0.3f, 0.8f});
        AddText(root, buttons[i], position, {100, 40}, 22);
    }
    for (int i = 0; i < 6; ++i)
        AddText(root, i == 0 ? "LEVEL 128" : "Undo x" + std::to_string(i), {0, 900.0f - 60.0f * float(i)}, {600, 60}, 44);
    for (Image* layer : {_draining, _filling}) layer->Fill = Image::FillKind::Vertical;
}

void BenchScene::PosePour(float progress) {
    _pouring->Transform().LocalRotationZ = -60 - 20 * progress;
    GameObject* cavity = _pouring->Child(0);
    for (size_t i = 0; i < cavity->ChildCount(); ++i) cavity->Child(i)->Transform().SetWorldRotationZ(0);
    _draining->SetFillAmount(1 - progress);
    _filling->SetFillAmount(progress);
}
