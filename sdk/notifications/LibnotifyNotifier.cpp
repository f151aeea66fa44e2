#include "sdk/notifications/DesktopNotifier.h"

#ifdef TINTROVE_LIBNOTIFY
#include <libnotify/notify.h>

#include <cstdlib>
#include <mutex>

#include "engine/runtime/Workers.h"

namespace Notifications {
namespace {
// A call to the service can block on D-Bus, so it runs on a worker; one at a time, since libnotify
// keeps global state.
class LibnotifyNotifier : public DesktopNotifier {
public:
    ~LibnotifyNotifier() override {
        std::lock_guard<std::mutex> guard(_shared->Lock);
        if (notify_is_initted()) notify_uninit();
    }

    void Show(const std::string& title, const std::string& body) override {
        Engine::Workers::Run([shared = _shared, title, body]() -> Engine::WorkRunner::Completion {
            std::lock_guard<std::mutex> guard(shared->Lock);
            if (!shared->Usable) return {};
            // Without a session bus there is no service to ask; trying would only wait.
            const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
            if (!bus || !*bus || (!notify_is_initted() && !notify_init("Tintrove"))) {
                shared->Usable = false;
                return {};
            }
            NotifyNotification* notification = notify_notification_new(title.c_str(), body.c_str(), nullptr);
            GError* error = nullptr;
            if (!notify_notification_show(notification, &error)) {
                shared->Usable = false; // no service running: skipped from now on, silently
                g_clear_error(&error);
            }
            g_object_unref(notification);
            return {};
        });
    }

private:
    // Shared with jobs still running when the notifier goes.
    struct Shared {
        std::mutex Lock;
        bool Usable = true;
    };
    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
};
} // namespace

std::unique_ptr<DesktopNotifier> DesktopNotifier::MakeSystem() { return std::make_unique<LibnotifyNotifier>(); }

} // namespace Notifications
#else
std::unique_ptr<Notifications::DesktopNotifier> Notifications::DesktopNotifier::MakeSystem() { return nullptr; }
#endif
