#include "puzzle/TubeTemplate.h"

#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/TemplateBuilder.h"
#include "puzzle/BottleTemp.h"
#include "puzzle/colours/ColourSymbols.h"
#include "puzzle/WaterEffect.h"

namespace TubeTemplate {
namespace {
using namespace Engine::TemplateBuilder;

// The cavity of the art: x 30..130, from the mouth at y 40 to a round bottom (radius 50) at y 420,
// in the art's own units with y down; as a convex polygon in the tube rectangle's normalised space.
std::vector<Engine::Vector2> CavityShape() {
    // Flips y from the art's downward axis to an upward one and scales to 0..1: the mouth corner
    // (30, 40) becomes (0.1875, 0.909).
    auto point = [](float x, float y) { return Engine::Vector2{x / WIDTH, (HEIGHT - y) / HEIGHT}; };
    std::vector<Engine::Vector2> shape{point(30, 40), point(30, 370)};
    constexpr int ARC_STEPS = 12;
    // Runs over 1..11 only, because the arc's two ends are the wall points added before and after
    // the loop. Step 6 is the lowest point, (80, 420).
    for (int i = 1; i < ARC_STEPS; ++i) {
        float angle = Engine::Mathf::PI * float(i) / ARC_STEPS; // from the left wall round the bottom
        shape.push_back(point(80 - 50 * std::cos(angle), 370 + 50 * std::sin(angle)));
    }
    shape.push_back(point(130, 370));
    shape.push_back(point(130, 40));
    return shape;
}

// Covers the tube with its origin on the tube's pivot, where the layers are placed from.
Engine::GameObject* Cover(const char* name, Engine::GameObject& parent) {
    Engine::GameObject* object = Stretched(name, parent);
    object->Transform().Pivot = {0.5f, PIVOT_Y};
    return object;
}

// In the middle of its layer slot, whose pivot is the slot's top edge.
Engine::Image* AddGlyph(Engine::GameObject& layer) {
    Engine::GameObject* glyph = Child("Glyph", layer, {ColourSymbols::SIZE, ColourSymbols::SIZE}, GLYPH_OFFSET, {0.5f, 1});
    Engine::Image* image = AddImage(*glyph, ""); // drawn as the art is: dark, in a white outline
    image->RaycastTarget = false;
    glyph->SetActive(false);
    return image;
}

void BuildSurface(Engine::GameObject& maskObject, BottleTemp& copy) {
    Engine::GameObject* surface = Child("WaterEffect", maskObject, {0, 0});
    auto* effect = surface->AddComponent<WaterEffect>();
    for (int i = 0; i < 2; ++i) {
        Engine::GameObject* wave = Child(i == 0 ? "Wave1" : "Wave2", *surface, {600, 40});
        wave->Transform().Pivot = {0.5f, 0.75f}; // the crest line sits on the surface
        Engine::Image* image = AddImage(*wave, "Sprites/fx/wave");
        image->RaycastTarget = false;
        (i == 0 ? effect->ImageWave1 : effect->ImageWave2) = image;
    }
    surface->SetActive(false);
    copy.WaterEffect = effect;
}
} // namespace

void BuildContent(Engine::GameObject& tubeObject, Bottle& bottle, bool isCopy) {
    Engine::GameObject* content = Cover("Content", tubeObject);
    bottle.RectContent = &content->Transform();

    Engine::GameObject* maskObject = Cover("Mask", *content);
    bottle.ImageMask = AddImage(*maskObject, ""); // in the theme's glass backing (Bottle::RefreshOutFit)
    bottle.ImageMask->RaycastTarget = false;
    auto* mask = maskObject->AddComponent<Engine::Mask>();
    mask->ClipShape = CavityShape();
    mask->ShowMaskGraphic = true;
    for (int i = 0; i < 4; ++i) {
        Engine::GameObject* layer = Child("Water" + std::to_string(i), *maskObject, {isCopy ? COPY_LAYER_WIDTH : LAYER_WIDTH, LAYER_HEIGHT});
        layer->Transform().Pivot = {0.5f, 1}; // the top edge: the surface of this layer
        layer->Transform().SetLocalPosition({0, LAYER_HEIGHT * float(i - 3), 0});
        Engine::Image* image = AddImage(*layer, "Sprites/fx/layer");
        image->RaycastTarget = false;
        image->Fill = Engine::Image::FillKind::Vertical;
        layer->SetActive(false);
        bottle.ImageWaters[static_cast<size_t>(i)] = image;
        bottle.ImageGlyphs[static_cast<size_t>(i)] = AddGlyph(*layer);
    }
    if (isCopy) BuildSurface(*maskObject, static_cast<BottleTemp&>(bottle));

    // The skin's sprite comes later; only the real tube's outline takes taps.
    bottle.ImageOutFit = AddImage(*Cover("OutFit", *content), "");
    bottle.ImageOutFit->RaycastTarget = !isCopy;
}

} // namespace TubeTemplate
