#pragma once

namespace Engine {
class GameObject;
}

// A play screen's worth of widgets on one canvas: the theme background, fifteen masked tubes with
// four layers each (one of them tilted mid-pour with its liquid kept level), a few buttons and
// thirty labels. About a hundred images. Needs an installed platform.
Engine::GameObject* BuildBenchScene();
