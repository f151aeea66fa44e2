#pragma once
#include <string>

#include "engine/core/Math.h"

namespace Engine {
class Button;
class GameObject;
class Text;
} // namespace Engine
class Popup;

// Building blocks of the code-built dialog templates, so every dialog (the shop too) shares one
// look: a dim backdrop, the rounded card of ui/panel with its violet header, green pill buttons.
namespace DialogWidgets {

constexpr Engine::Color BACKDROP{0.04f, 0.02f, 0.1f, 0.6f}; // its alpha is the backdrop's fade target
constexpr Engine::Color LIGHT_TEXT{1, 1, 1, 1};
constexpr Engine::Color TEXT_SHADOW{0.1f, 0.05f, 0.2f, 0.35f};
constexpr Engine::Color INK{0.27f, 0.22f, 0.48f, 1};    // text on the white body
constexpr Engine::Color ACCENT{0.45f, 0.36f, 0.93f, 1}; // icons on the white body: the header's violet

// The card of ui/panel drawn at `scale` of its authored 860 x 900, in the panel's local units.
struct PanelLayout {
    float Scale = 1;
    Engine::Vector2 Size() const { return {860 * Scale, 900 * Scale}; }
    float TitleY() const { return Size().y / 2 - 75 * Scale; }   // middle of the header band
    float WellTop() const { return Size().y / 2 - 190 * Scale; } // the content well below it
    float WellBottom() const { return Size().y / 2 - 846 * Scale; }
    float WellCentreY() const { return (WellTop() + WellBottom()) / 2; }
    float WellWidth() const { return 788 * Scale; }
};

// With `shadow`, a soft copy drawn under the label ("<name>Shadow") keeps light text readable on colour.
Engine::Text* AddLabel(Engine::GameObject& parent, const std::string& name, const std::string& content, float fontSize,
                       Engine::Vector2 box, Engine::Vector2 position, Engine::Color color, bool shadow);

// Gives `popup` its backdrop ("BackgroundBlur", full screen) and panel ("Group", the card with
// `title` in its header band, hidden until its pop-in starts); returns the panel.
Engine::GameObject& PopupFrame(Popup& popup, const std::string& title, const PanelLayout& layout);
// The round close button ("ButtonClose") on the panel's top-right corner.
Engine::Button* CloseButton(Engine::GameObject& panel, const PanelLayout& layout);
// A big green pill with an icon on its left and a label.
Engine::Button* WideButton(const std::string& name, Engine::GameObject& parent, const std::string& icon,
                           const std::string& label, Engine::Vector2 position);

} // namespace DialogWidgets
