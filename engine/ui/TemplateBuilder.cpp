/*
 * Builds interface objects in code, in two steps: one group of functions creates a child under a
 * parent and sets its rectangle, the other adds an image, text or button to an object. Each
 * returns what it made, so the caller can go on to adjust it.
 */
#include "engine/ui/TemplateBuilder.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine::TemplateBuilder {

GameObject* Child(const std::string& name, GameObject& parent, Vector2 size, Vector2 position, Vector2 anchor) {
    GameObject* object = GameObject::Create(name, &parent);
    RectTransform& rect = object->Transform();
    // With both anchors on one point the parent's size adds nothing, so SizeDelta is the child's
    // actual size.
    rect.AnchorMin = rect.AnchorMax = anchor;
    rect.SizeDelta = size;
    rect.AnchoredPosition = position;
    return object;
}

GameObject* Stretched(const std::string& name, GameObject& parent) {
    GameObject* object = GameObject::Create(name, &parent);
    object->Transform().StretchToParent();
    return object;
}

// An inset of 20 in a parent 1080 wide gives a strip 1040 wide, and it stays 40 narrower when the
// parent is resized.
GameObject* Strip(const std::string& name, GameObject& parent, float anchorY, float height, float y, float inset) {
    GameObject* object = GameObject::Create(name, &parent);
    RectTransform& rect = object->Transform();
    rect.AnchorMin = {0, anchorY};
    rect.AnchorMax = {1, anchorY};
    // The anchors span the width and the size takes the insets off it (from 0, so no inset is +0).
    rect.SizeDelta = {0 - 2 * inset, height};
    rect.AnchoredPosition = {0, y};
    return object;
}

Image* AddImage(GameObject& object, const std::string& sprite, Color color) {
    auto* image = object.AddComponent<Image>();
    // Without a name nothing is loaded and the image keeps its initial sprite.
    if (!sprite.empty()) image->Sprite = Resources::LoadSprite(sprite);
    image->Color = color;
    return image;
}

// The style covers size, weight and colour only; alignment and shadow keep the Text defaults,
// centred and none, unless the caller sets them on the result.
Text* AddText(GameObject& object, const std::string& content, const TextStyle& style) {
    auto* text = object.AddComponent<Text>();
    text->Content = content;
    text->FontSize = style.FontSize;
    text->Bold = style.Bold;
    text->Color = style.Color;
    return text;
}

Button* AddButton(GameObject& object, const std::string& sprite, Color color) {
    AddImage(object, sprite, color); // first, so the button takes it for the face it tints
    return object.AddComponent<Button>();
}

} // namespace Engine::TemplateBuilder
