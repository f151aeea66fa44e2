// The commands every script has, as listed in ScriptDriver.h.
#include "engine/script/ScriptDriver.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <sstream>

#include "engine/input/EventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/script/ObjectPath.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {
using Args = std::vector<std::string>;
// Seconds per frame, for turning the durations in a script into frame counts.
constexpr float FRAME = 1.0f / 60;

// Accepts a text only if all of it is one finite number. For "12px" the conversion uses 2 of 4
// characters, so the result is empty; text that makes stof throw, such as a word or an
// out-of-range value, ends the same way.
std::optional<float> ParseFloat(const std::string& text) {
    try {
        size_t used = 0;
        float value = std::stof(text, &used);
        if (used != text.size() || !std::isfinite(value)) return std::nullopt;
        return value;
    } catch (...) {
        return std::nullopt;
    }
}

// Puts a value back together that was split into words: for expect, everything from the third
// argument on, with single spaces between. Empty when nothing is left from that index.
std::string Join(const std::vector<std::string>& args, size_t from) {
    std::string text;
    for (size_t i = from; i < args.size(); ++i) text += (i > from ? " " : "") + args[i];
    return text;
}

std::string Format(float value) {
    std::ostringstream out;
    out << std::setprecision(6) << (std::fabs(value) < 1e-4f ? 0.0f : value);
    return out.str();
}

// Clamping keeps each channel within 0 to 255, hence two hex digits, and the nine characters fit
// the buffer. A channel of 0.5 gives 127.5, rounds to 128 and prints as 80.
std::string FormatColor(Color color) {
    char text[16];
    auto channel = [](float v) { return static_cast<int>(std::lround(Mathf::Clamp01(v) * 255)); };
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", channel(color.r), channel(color.g), channel(color.b), channel(color.a));
    return text;
}

// Scripts give positions in canvas units while events use world units; this is the factor between
// them, taken from the first canvas in draw order. At a scale of 0.5, canvas position 200 is world
// position 100. Without a canvas the two are the same.
float WorldPerCanvasUnit() {
    auto canvases = Canvas::AllInDrawOrder();
    return canvases.empty() ? 1.0f : canvases.front()->Transform().LocalScale.x;
}

// An object counts as within itself, and a null object is within nothing.
bool IsWithin(const GameObject* object, const GameObject& ancestor) {
    for (; object; object = object->Parent())
        if (object == &ancestor) return true;
    return false;
}

// The names expect accepts before it runs. A new one needs a branch in ReadProperty as well, or
// every object will be reported as not having it.
const std::vector<std::string> PROPERTIES = {"active", "active-self", "text", "fill", "colour", "alpha", "position",
                                             "world-position", "rotation", "scale", "size", "interactable", "sprite",
                                             "children"};

// The property as text, and the tolerance numbers in it are compared with (negative: exact text).
std::optional<std::string> ReadProperty(const GameObject& object, const std::string& property, float& tolerance) {
    const RectTransform& rect = object.Transform();
    // Text is compared exactly unless a branch below sets a tolerance.
    tolerance = -1;
    auto image = object.GetComponent<Image>();
    auto graphic = object.GetComponent<Graphic>();
    if (property == "active") return object.ActiveInHierarchy() ? "true" : "false";
    if (property == "active-self") return object.ActiveSelf() ? "true" : "false";
    if (property == "children") return std::to_string(object.ChildCount());
    if (property == "text") {
        // Searches the children too, inactive ones included, so the path of a button is enough to
        // read its label.
        auto text = object.GetComponentInChildren<Text>(true);
        return text ? std::optional<std::string>(text->Content) : std::nullopt;
    }
    if (property == "fill") {
        tolerance = 0.02f;
        return image ? std::optional<std::string>(Format(image->FillAmount)) : std::nullopt;
    }
    if (property == "colour") {
        // Allows a channel to be off by two steps of 255 but not by three.
        tolerance = 2.5f / 255;
        return graphic ? std::optional<std::string>(FormatColor(graphic->Color)) : std::nullopt;
    }
    if (property == "alpha") {
        tolerance = 0.02f;
        return graphic ? std::optional<std::string>(Format(graphic->Color.a)) : std::nullopt;
    }
    // An image without a sprite reads as "none", while an object without an image has no such
    // property at all.
    if (property == "sprite") return image ? std::optional<std::string>(image->Sprite ? image->Sprite->Path : "none") : std::nullopt;
    if (property == "interactable") {
        auto button = object.GetComponent<Button>();
        return button ? std::optional<std::string>(button->Interactable() ? "true" : "false") : std::nullopt;
    }
    // Half a unit, or half a degree for rotation, for the remaining properties except scale.
    tolerance = 0.5f;
    if (property == "position") return Format(rect.LocalPosition().x) + " " + Format(rect.LocalPosition().y);
    if (property == "world-position") {
        // Divides by the same factor the pointer commands multiply by, so a position read here can
        // be given to tap-at.
        float perUnit = WorldPerCanvasUnit();
        Vector3 world = rect.WorldPosition();
        return Format(world.x / perUnit) + " " + Format(world.y / perUnit);
    }
    if (property == "rotation") return Format(Mathf::NormalizeAngle(rect.LocalRotationZ));
    if (property == "size") return Format(rect.Size().x) + " " + Format(rect.Size().y);
    if (property == "scale") {
        tolerance = 0.02f;
        return Format(rect.LocalScale.x) + " " + Format(rect.LocalScale.y);
    }
    // Empty also means that the object lacks the component a property needs; expect reports that
    // differently from a wrong value.
    return std::nullopt;
}

// Compares in one of three ways: as exact text when the tolerance is negative, channel by channel
// when the actual value is a colour, and otherwise number by number.
bool Matches(const std::string& actual, const std::string& expected, float tolerance) {
    if (tolerance < 0) return actual == expected;
    if (actual.size() && actual[0] == '#') {
        Color a, e;
        if (!Color::TryParseHtml(actual, a) || !Color::TryParseHtml(expected, e)) return false;
        return std::fabs(a.r - e.r) <= tolerance && std::fabs(a.g - e.g) <= tolerance &&
               std::fabs(a.b - e.b) <= tolerance && std::fabs(a.a - e.a) <= tolerance;
    }
    std::istringstream left(actual), right(expected);
    std::string l, r;
    while (true) {
        // Both sides advance together, so they need equally many numbers: "10 20" against "10"
        // fails in the second round. With a tolerance of 0.5, "100.4 20" matches "100 20", as the
        // first pair differs by 0.4.
        bool hasLeft = static_cast<bool>(left >> l), hasRight = static_cast<bool>(right >> r);
        if (hasLeft != hasRight) return false;
        if (!hasLeft) return true;
        auto lv = ParseFloat(l), rv = ParseFloat(r);
        if (!lv || !rv || std::fabs(*lv - *rv) > tolerance) return false;
    }
}

// Writes one line per object, parents before children, indented by two spaces a level. Rotation,
// scale and fill appear only where they are set, which keeps the lines of plain objects short.
void DumpTree(const GameObject& object, int depth, std::ostream& out) {
    const RectTransform& rect = object.Transform();
    out << std::string(depth * 2, ' ') << object.Name << (object.ActiveSelf() ? "" : " (inactive)")
        << " pos " << Format(rect.LocalPosition().x) << "," << Format(rect.LocalPosition().y);
    if (rect.LocalRotationZ != 0) out << " rot " << Format(rect.LocalRotationZ);
    if (rect.LocalScale.x != 1 || rect.LocalScale.y != 1) out << " scale " << Format(rect.LocalScale.x);
    if (auto image = object.GetComponent<Image>()) {
        out << " image " << (image->Sprite ? image->Sprite->Path : "none") << " " << FormatColor(image->Color);
        if (image->Fill != Image::FillKind::None) out << " fill " << Format(image->FillAmount);
    }
    if (auto text = object.GetComponent<Text>()) out << " text \"" << text->Content << "\"";
    if (auto button = object.GetComponent<Button>(); button && !button->Interactable()) out << " not-interactable";
    out << "\n";
    for (size_t i = 0; i < object.ChildCount(); ++i) DumpTree(*object.Child(i), depth + 1, out);
}

// Bounds of what a script may ask for, so every number converts to the type that uses it.
constexpr double MAX_FRAMES = 1e8;  // about 19 days at 60 frames a second
constexpr double MAX_SECONDS = 1e6; // a wait, in frames, stays well below MAX_FRAMES
// At 60 frames a second this comes to 216000 steps, well within an int.
constexpr double MAX_DRAG_SECONDS = 3600;
constexpr double MAX_POSITION = 1e6; // canvas units
constexpr double MAX_TIME_SCALE = 100;
constexpr double MAX_COUNT = 1e9;

// True when there are exactly count arguments and each is a number in the given range. The count
// is tested first, so the loop does not read past the end.
bool NeedsNumbers(const Args& args, size_t count, double low, double high) {
    if (args.size() != count) return false;
    for (size_t i = 0; i < count; ++i)
        if (!ParseScriptNumber(args[i], low, high)) return false;
    return true;
}

// For arguments Check has accepted.
double Number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }
} // namespace

// Each command pairs a check of its arguments with an action. Simple takes a yes-or-no check and a
// usage message; the other form returns an error text from both parts, with an empty text for
// success.
void ScriptDriver::AddBuiltInCommands() {
    AddClockCommands();
    AddPointerCommands();
    AddExpectCommands();
    AddOutputCommands();
    AddRunCommands();
}

void ScriptDriver::AddClockCommands() {
    // The last argument of the check asks for a whole number, and the bound keeps the cast to int
    // in range.
    AddCommand("frames", Simple([](const Args& a) { return a.size() == 1 && ParseScriptNumber(a[0], 0, MAX_FRAMES, true); },
                                "frames takes a whole number of frames from 0 to 100000000",
                                [this](const Args& a) { Frames(static_cast<int>(Number(a[0]))); }));
    // Rounds up, so a wait lasts at least as long as asked: 0.51 seconds is 30.6 frames and
    // becomes 31. The small subtraction absorbs division error, which could otherwise turn an
    // exact 30 frames into 31. A wait of 0 steps no frame.
    AddCommand("wait", Simple([](const Args& a) { return NeedsNumbers(a, 1, 0, MAX_SECONDS); },
                              "wait takes a number of seconds from 0 to 1000000",
                              [this](const Args& a) { Frames(static_cast<int>(std::ceil(Number(a[0]) / FRAME - 1e-3))); }));
    AddCommand("time-scale", Simple([](const Args& a) { return NeedsNumbers(a, 1, 0, MAX_TIME_SCALE); },
                                    "time-scale takes a number from 0 to 100",
                                    [](const Args& a) { Time::SetTimeScale(static_cast<float>(Number(a[0]))); }));
}

void ScriptDriver::AddPointerCommands() {
    // tap, press and release act on the centre of the object at a path.
    auto onObject = [this](const std::string& name, std::function<void(const std::string& path, Vector2 centre)> act) {
        AddCommand(name, {[name](const Args& a) { return a.size() == 1 ? std::string() : name + " takes an object path"; },
                          [act = std::move(act)](const Args& a) -> std::string {
                              // Looked up when the command runs, not when its arguments are
                              // checked, because earlier commands may create or remove the object.
                              GameObject* target = ObjectPath::Find(a[0]);
                              if (!target) return "no object at " + a[0];
                              act(a[0], target->Transform().WorldCenter());
                              return "";
                          }});
    };
    // Passes the path along so that Tap can report when something else lies on top of the object.
    onObject("tap", [this](const std::string& path, Vector2 centre) { Tap(centre.x, centre.y, path); });
    // Separate commands, so a script can hold a press while other commands run before the release.
    for (auto [name, phase] : {std::pair{"press", EventSystem::Phase::Down}, std::pair{"release", EventSystem::Phase::Up}}) {
        // The copy in the capture lets the stored action keep its own phase after the loop has
        // moved on.
        onObject(name, [this, phase = phase](const std::string&, Vector2 centre) {
            EventSystem::Queue(phase, centre);
            // Steps a frame straight away, so the next command starts after the event's frame.
            Frames(1);
        });
    }
    AddCommand("tap-at", Simple([](const Args& a) { return NeedsNumbers(a, 2, -MAX_POSITION, MAX_POSITION); },
                                "tap-at takes X Y in canvas units, from -1000000 to 1000000",
                                [this](const Args& a) {
                                    float perUnit = WorldPerCanvasUnit();
                                    // The empty path turns off the report of what was hit, as a
                                    // bare position has no expected object.
                                    Tap(static_cast<float>(Number(a[0])) * perUnit, static_cast<float>(Number(a[1])) * perUnit, "");
                                }));
    AddCommand("drag", Simple(
                           [](const Args& a) {
                               // The size is tested first, so a[4] exists when it is read; the
                               // loop below then checks the four coordinates and stops at the
                               // first bad one.
                               bool fine = a.size() == 5 && ParseScriptNumber(a[4], 0, MAX_DRAG_SECONDS);
                               for (size_t i = 0; fine && i < 4; ++i) fine = ParseScriptNumber(a[i], -MAX_POSITION, MAX_POSITION).has_value();
                               return fine;
                           },
                           "drag takes X1 Y1 X2 Y2 SECONDS: positions from -1000000 to 1000000, seconds from 0 to 3600",
                           [this](const Args& a) {
                               float perUnit = WorldPerCanvasUnit();
                               auto at = [&](size_t i) { return static_cast<float>(Number(a[i])) * perUnit; };
                               // Half a second gives 30 steps. The minimum of 1 covers a duration
                               // of 0, since Drag divides by the number of steps.
                               Drag({at(0), at(1)}, {at(2), at(3)}, std::max(1, static_cast<int>(std::lround(Number(a[4]) / FRAME))));
                           }));
}

void ScriptDriver::AddExpectCommands() {
    AddCommand("expect", {[](const Args& a) -> std::string {
                              // More than three arguments are fine, because a value may contain
                              // spaces; Join restores it below.
                              if (a.size() < 3) return "expect takes PATH PROPERTY VALUE";
                              for (const auto& property : PROPERTIES)
                                  if (property == a[1]) return "";
                              return "unknown property '" + a[1] + "'";
                          },
                          [](const Args& a) -> std::string {
                              GameObject* target = ObjectPath::Find(a[0]);
                              std::string expected = Join(a, 2);
                              if (!target) return "no object at " + a[0];
                              // Filled in by ReadProperty before Matches reads it.
                              float tolerance;
                              auto actual = ReadProperty(*target, a[1], tolerance);
                              if (!actual) return a[0] + " has no " + a[1];
                              if (!Matches(*actual, expected, tolerance))
                                  return a[0] + " " + a[1] + " is '" + *actual + "', expected '" + expected + "'";
                              return "";
                          }});
    AddCommand("expect-count", {[](const Args& a) -> std::string {
                                    // COUNT comes last with or without DETAIL, which is why it is
                                    // read from the back.
                                    if (a.size() < 2 || a.size() > 3) return "expect-count takes KIND [DETAIL] COUNT";
                                    return ParseScriptNumber(a.back(), 0, MAX_COUNT, true) ? "" : "expect-count needs a whole count from 0 to 1000000000";
                                },
                                [this](const Args& a) -> std::string {
                                    std::string detail = a.size() == 3 ? a[1] : "";
                                    size_t expected = static_cast<size_t>(Number(a.back()));
                                    // Without the hook the count is 0, so an expectation of 0
                                    // passes and any other fails.
                                    size_t actual = _hooks.CountRecords ? _hooks.CountRecords(a[0], detail) : 0;
                                    if (actual != expected)
                                        return "recorded " + std::to_string(actual) + " of " + a[0] + (detail.empty() ? "" : " " + detail) +
                                               ", expected " + std::to_string(expected);
                                    return "";
                                }});
}

void ScriptDriver::AddOutputCommands() {
    AddCommand("dump", {[](const Args& a) -> std::string { return a.size() <= 1 ? "" : "dump takes at most one path"; },
                        [this](const Args& a) -> std::string {
                            std::ostringstream out;
                            if (!a.empty()) {
                                GameObject* target = ObjectPath::Find(a[0]);
                                if (!target) return "no object at " + a[0];
                                DumpTree(*target, 0, out);
                            } else {
                                // Without a path, every loaded scene is written, including the one
                                // that survives scene changes.
                                for (Scene* scene : SceneManager::LoadedScenes())
                                    for (auto& root : scene->Roots()) DumpTree(*root, 0, out);
                            }
                            if (_hooks.PlatformReport) out << _hooks.PlatformReport();
                            std::fputs(out.str().c_str(), stdout);
                            return "";
                        }});
    AddCommand("screenshot", {[](const Args& a) -> std::string { return a.size() == 1 ? "" : "screenshot takes a file name"; },
                              [this](const Args& a) -> std::string {
                                  // A missing hook fails the command here, unlike pause and
                                  // resume, which then do nothing and still succeed.
                                  if (!_hooks.Screenshot) return "screenshot: this run takes no screenshots";
                                  // The hook returns an empty text on success and the reason
                                  // otherwise.
                                  const std::string problem = _hooks.Screenshot(a[0]);
                                  return problem.empty() ? "" : "screenshot: " + problem;
                              }});
}

void ScriptDriver::AddRunCommands() {
    // Wraps an action that cannot fail and refuses any argument with a message made from the
    // command's name.
    auto withoutArguments = [this](const std::string& name, std::function<void()> run) {
        AddCommand(name, Simple([](const Args& a) { return a.empty(); }, name + " takes no arguments",
                                [run = std::move(run)](const Args&) { run(); }));
    };
    withoutArguments("pause", [this] {
        if (_hooks.Pause) _hooks.Pause(true);
    });
    withoutArguments("resume", [this] {
        if (_hooks.Pause) _hooks.Pause(false);
    });
    withoutArguments("quit", [this] {
        if (_hooks.Quit) _hooks.Quit();
        // Set even when there is no hook, so the run's status does not depend on one. kill does
        // the same with its own hook and status.
        _stop = Status::Quit;
    });
    withoutArguments("kill", [this] {
        if (_hooks.Kill) _hooks.Kill();
        _stop = Status::Killed;
    });
}

// Scripted time passes through here: waits, taps and drags all step frames with it. StepFrame is
// called without a test, so it must be set; a count of 0 does nothing.
void ScriptDriver::Frames(int count) {
    for (int i = 0; i < count; ++i) _hooks.StepFrame();
}

// Takes world positions and at least one step, and uses steps + 2 frames: one for the press, one
// for each move and one for the release.
void ScriptDriver::Drag(Vector2 from, Vector2 to, int steps) {
    EventSystem::Queue(EventSystem::Phase::Down, from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
        // Runs from 1/steps to exactly 1, so the last move lands on the target before the release.
        // From x = 0 to 100 in 4 steps, the moves go to 25, 50, 75 and 100.
        float t = float(i) / float(steps);
        EventSystem::Queue(EventSystem::Phase::Move, from + (to - from) * t);
        Frames(1);
    }
    EventSystem::Queue(EventSystem::Phase::Up, to);
    Frames(1);
}

// Takes a world position. With a path, it first prints a line if the topmost hit is unrelated to
// that object; the tap is sent either way, so the line is a hint and not a failure.
void ScriptDriver::Tap(float x, float y, const std::string& expectedPath) {
    Vector2 world{x, y};
    if (!expectedPath.empty()) {
        // The tap command has just found this path and no frame has passed since, so the lookup
        // succeeds again.
        GameObject* expected = ObjectPath::Find(expectedPath);
        Graphic* hit = EventSystem::Raycast(world);
        // Landing on an ancestor is fine: PATH itself takes no taps and they fall to its parent.
        if (!hit || !(IsWithin(&hit->GetGameObject(), *expected) || IsWithin(expected, hit->GetGameObject())))
            std::printf("tap %s landed on %s\n", expectedPath.c_str(), hit ? ObjectPath::Of(hit->GetGameObject()).c_str() : "nothing");
    }
    // Press and release go into separate frames, so components see the pointer held down in
    // between.
    EventSystem::Queue(EventSystem::Phase::Down, world);
    Frames(1);
    EventSystem::Queue(EventSystem::Phase::Up, world);
    Frames(1);
}

} // namespace Engine
