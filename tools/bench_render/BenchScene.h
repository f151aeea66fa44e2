#pragma once

namespace Engine {
class GameObject;
class Image;
} // namespace Engine

// A play screen's worth of widgets on one canvas: the theme background, fifteen masked tubes with
// four layers each (one of them tilted mid-pour with its liquid kept level), a few buttons and
// thirty labels. About a hundred images. Needs an installed platform.
class BenchScene {
public:
    BenchScene();
    // Poses the pour at `progress` 0..1: the tilted tube turns further and drains while the layer
    // it pours fills the tube beside it, as every frame of a pour changes them.
    void PosePour(float progress);

private:
    Engine::GameObject* _pouring = nullptr;
    Engine::Image* _draining = nullptr;
    Engine::Image* _filling = nullptr;
};
