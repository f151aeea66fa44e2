/*
 * Translates between objects and slash-separated name paths. Find splits the path into steps, then
 * walks each loaded scene from its roots until one scene holds the complete path. Of climbs from
 * an object to its root and builds the text from the end.
 */
#include "engine/script/ObjectPath.h"

#include <sstream>
#include <vector>

#include "engine/scene/Scene.h"

namespace Engine {
namespace {
struct Step {
    std::string Name;
    size_t Index = 0;
};

// "Row[1]" gives name "Row" and index 1, and plain "Row" means index 0. An empty name, a missing
// closing bracket or an index that is not a number is refused.
bool ParseStep(const std::string& text, Step& step) {
    size_t open = text.find('[');
    if (open == std::string::npos) {
        step = {text, 0};
        return !text.empty();
    }
    if (text.back() != ']') return false;
    try {
        step = {text.substr(0, open), static_cast<size_t>(std::stoul(text.substr(open + 1, text.size() - open - 2)))};
    } catch (...) {
        return false;
    }
    return !step.Name.empty();
}

template <typename List> GameObject* Pick(const List& candidates, const Step& step) {
    size_t seen = 0;
    for (auto& candidate : candidates) {
        if (candidate->Name != step.Name || candidate->IsDestroyRequested()) continue;
        // The counter moves on for live candidates of the right name only, so index 1 returns the
        // second of them.
        if (seen++ == step.Index) return candidate.get();
    }
    return nullptr;
}
} // namespace

GameObject* ObjectPath::Find(const std::string& path) {
    std::vector<Step> steps;
    std::stringstream parts(path);
    for (std::string part; std::getline(parts, part, '/');) {
        Step step;
        // A leading or doubled slash yields an empty step and fails the whole path.
        if (!ParseStep(part, step)) return nullptr;
        steps.push_back(step);
    }
    if (steps.empty()) return nullptr;
    for (Scene* scene : SceneManager::LoadedScenes()) {
        GameObject* current = Pick(scene->Roots(), steps[0]);
        for (size_t i = 1; current && i < steps.size(); ++i) {
            // Counting restarts for each parent, because an index ranks siblings under one parent.
            size_t seen = 0;
            GameObject* next = nullptr;
            for (size_t c = 0; c < current->ChildCount(); ++c) {
                GameObject* child = current->Child(c);
                if (child->Name == steps[i].Name && !child->IsDestroyRequested() && seen++ == steps[i].Index) {
                    next = child;
                    break;
                }
            }
            current = next;
        }
        if (current) return current;
    }
    return nullptr;
}

std::string ObjectPath::Of(const GameObject& object) {
    std::string path;
    for (const GameObject* node = &object; node; node = node->Parent()) {
        size_t index = 0;
        if (const GameObject* parent = node->Parent()) {
            // Counts same-named siblings ahead of the node: the third "Row" becomes "Row[2]",
            // while the first stays "Row".
            for (size_t c = 0; c < parent->ChildCount() && parent->Child(c) != node; ++c)
                if (parent->Child(c)->Name == node->Name) ++index;
        }
        std::string step = node->Name + (index ? "[" + std::to_string(index) + "]" : "");
        path = path.empty() ? step : step + "/" + path;
    }
    return path;
}

} // namespace Engine
