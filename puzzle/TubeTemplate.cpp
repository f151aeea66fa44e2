#include "puzzle/TubeTemplate.h"

#include <cmath>
#include <string>

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "puzzle/BottleTemp.h"
#include "puzzle/ColourSymbols.h"
#include "puzzle/WaterEffect.h"

namespace TubeTemplate {
namespace {
// The cavity of the art: x 30..130, from the mouth at y 40 to a round bottom (radius 50) at y 420,
// in the art's own units with y down; as a convex polygon in the tube rectangle's normalised space.
std::vector<Engine::Vector2> CavityShape() {
    auto point = [](float x, float y) { return Engine::Vector2{x / WIDTH, (HEIGHT - y) / HEIGHT}; };
    std::vector<Engine::Vector2> shape{point(30, 40), point(30, 370)};
    constexpr int ARC_STEPS = 12;
    for (int i = 1; i < ARC_STEPS; ++i) {
        float angle = Engine::Mathf::PI * float(i) / ARC_STEPS; // from the left wall round the bottom
        shape.push_back(point(80 - 50 * std::cos(angle), 370 + 50 * std::sin(angle)));
    }
    shape.push_back(point(130, 370));
    shape.push_back(point(130, 40));
    return shape;
}

Engine::GameObject* Fill(const char* name, Engine::GameObject& parent) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    object->Transform().StretchToParent();
    object->Transform().Pivot = {0.5f, PIVOT_Y};
    return object;
}

Engine::Image* AddImage(Engine::GameObject& object, const char* sprite, bool takesTaps) {
    auto* image = object.AddComponent<Engine::Image>();
    if (sprite) image->Sprite = Engine::Resources::LoadSprite(sprite);
    image->RaycastTarget = takesTaps;
    return image;
}

// In the middle of its layer slot, whose pivot is the slot's top edge.
Engine::Image* AddGlyph(Engine::GameObject& layer) {
    Engine::GameObject* glyph = Engine::GameObject::Create("Glyph", &layer);
    glyph->Transform().AnchorMin = glyph->Transform().AnchorMax = {0.5f, 1};
    glyph->Transform().SizeDelta = {ColourSymbols::SIZE, ColourSymbols::SIZE};
    glyph->Transform().AnchoredPosition = GLYPH_OFFSET;
    Engine::Image* image = AddImage(*glyph, nullptr, false);
    image->Color = ColourSymbols::INK;
    glyph->SetActive(false);
    return image;
}

void BuildSurface(Engine::GameObject& maskObject, BottleTemp& copy) {
    Engine::GameObject* surface = Engine::GameObject::Create("WaterEffect", &maskObject);
    surface->Transform().SizeDelta = {0, 0};
    auto* effect = surface->AddComponent<WaterEffect>();
    for (int i = 0; i < 2; ++i) {
        Engine::GameObject* wave = Engine::GameObject::Create(i == 0 ? "Wave1" : "Wave2", surface);
        wave->Transform().SizeDelta = {600, 40};
        wave->Transform().Pivot = {0.5f, 0.75f}; // the crest line sits on the surface
        Engine::Image* image = AddImage(*wave, "Sprites/fx/wave", false);
        (i == 0 ? effect->ImageWave1 : effect->ImageWave2) = image;
    }
    surface->SetActive(false);
    copy.WaterEffect = effect;
}
} // namespace

void BuildContent(Engine::GameObject& tubeObject, Bottle& bottle, bool isCopy) {
    Engine::GameObject* content = Fill("Content", tubeObject);
    bottle.RectContent = &content->Transform();

    Engine::GameObject* maskObject = Fill("Mask", *content);
    bottle.ImageMask = AddImage(*maskObject, nullptr, false);
    bottle.ImageMask->Color = CAVITY_TINT;
    auto* mask = maskObject->AddComponent<Engine::Mask>();
    mask->ClipShape = CavityShape();
    mask->ShowMaskGraphic = true;
    for (int i = 0; i < 4; ++i) {
        Engine::GameObject* layer = Engine::GameObject::Create("Water" + std::to_string(i), maskObject);
        layer->Transform().SizeDelta = {isCopy ? COPY_LAYER_WIDTH : LAYER_WIDTH, LAYER_HEIGHT};
        layer->Transform().Pivot = {0.5f, 1}; // the top edge: the surface of this layer
        layer->Transform().SetLocalPosition({0, LAYER_HEIGHT * float(i - 3), 0});
        Engine::Image* image = AddImage(*layer, "Sprites/fx/layer", false);
        image->Fill = Engine::Image::FillKind::Vertical;
        layer->SetActive(false);
        bottle.ImageWaters[static_cast<size_t>(i)] = image;
        bottle.ImageGlyphs[static_cast<size_t>(i)] = AddGlyph(*layer);
    }
    if (isCopy) BuildSurface(*maskObject, static_cast<BottleTemp&>(bottle));

    Engine::GameObject* outline = Fill("OutFit", *content);
    bottle.ImageOutFit = AddImage(*outline, nullptr, !isCopy);
}

} // namespace TubeTemplate
