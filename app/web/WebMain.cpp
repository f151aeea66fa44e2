// The browser's entry point: the page's storage is read in first, then the browser's frame
// callback drives the game one frame at a time (no sleeping: the browser paces frames).
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "app/GameSession.h"
#include "app/Options.h"
#include "app/web/BrowserFiles.h"
#include "app/web/BrowserStore.h"
#include "app/web/KeptFile.h"
#include "app/web/Page.h"
#include "app/web/TabLock.h"
#include "engine/platform/Platform.h"
#include "engine/loop/Runtime.h"
#include "engine/runtime/World.h"
#include "engine/store/PlayerPrefs.h"
#include "shell/base/ReducedMotion.h"
#include "puzzle/progress/Preference.h"
#include "services/AnalyticsDelivery.h"
#include "services/AnalyticsQueue.h"

namespace {
Options options;
// Kept for the page's life: main returns while the browser goes on calling Frame.
std::unique_ptr<Engine::World> world;
std::unique_ptr<GameSession> session;

void Frame(void*) {
    static bool drawn = false;
    if (!session->StepHostedFrame()) {
        emscripten_cancel_main_loop();
        return;
    }
    if (!std::exchange(drawn, true)) Page::FirstFrameDrawn();
}

void Start() {
    options.Window = Page::Size();
    options.SafeArea = Page::SafeArea();
    options.Mobile = Page::TouchScreen();
    options.DataDir = BrowserStore::DATA_DIR;
    options.RemoteConfig = Page::RemoteConfigSource();
    options.AnalyticsEndpoint = Page::AnalyticsEndpoint();
    Engine::PlayerPrefs::SetOnWritten(BrowserStore::Sync);
    // The usage-event queue, its delivery marks and the install id its lines and batch ids carry
    // survive a tab closed or killed at any moment (the id is written before the queue's first line).
    const std::string dir = std::string(BrowserStore::DATA_DIR) + "/";
    const std::string queue = dir + AnalyticsDelivery::QUEUE_FILE, install = dir + AnalyticsDelivery::INSTALL_FILE;
    KeptFile::Restore(queue);
    KeptFile::Restore(install);
    AnalyticsQueue::SetOnWritten([queue, install] {
        KeptFile::Keep(queue);
        KeptFile::Keep(install);
        BrowserStore::Sync();
    });
    Preference::SetBuild(Page::BuildNumber());
    world = std::make_unique<Engine::World>();
    FileExchange::Install(std::make_unique<BrowserFiles>());
    ReducedMotion::SetSystemPreference(Page::WantsLessMotion());
    session = std::make_unique<GameSession>(options);
    if (!session->Prepare()) {
        std::fprintf(stderr, "tintrove: the game could not start\n");
        Page::CannotRun("its start-up failed; the browser's console says why");
        return;
    }
    emscripten_set_main_loop_arg(Frame, nullptr, 0, false);
}
} // namespace

extern "C" {
// The page was hidden (1) or shown again (0). A hidden page gets no frames, so the pause, and the
// save that comes with it, runs now instead of on a next frame that may never come; and it runs
// whatever the window's focus did before, so the progress made since is saved too. The system's
// wish for less motion is read again on the way back, as it is set away from the page.
EMSCRIPTEN_KEEPALIVE void tintrove_page_hidden(int hidden) {
    static bool pageHidden = false;
    if (!session || pageHidden == (hidden != 0)) return;
    pageHidden = hidden != 0;
    if (!pageHidden) ReducedMotion::SetSystemPreference(Page::WantsLessMotion());
    Engine::Runtime::Pause(pageHidden);
}

// The page was resized or turned: the notch and corners may now cover other edges. The canvas's
// own size follows through SDL; the game's screen watch sees both at its next frame.
EMSCRIPTEN_KEEPALIVE void tintrove_screen_changed() {
    if (Engine::Platform::IsInstalled()) Engine::Platform::Current().SetSafeArea(Page::SafeArea());
}
}

int main() {
    // The saved progress is read in only once no other tab of the game runs.
    TabLock::Hold([] { BrowserStore::Load(Start); });
    return 0;
}
