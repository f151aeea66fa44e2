#pragma once
#include <memory>
#include <string>

namespace Notifications {

// Shows a delivered notification outside the game window as well. Builds without a desktop
// notification library (the web build) have none; the in-game toast serves alone there.
class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;
    // Returns at once; a machine without a running notification service shows nothing.
    virtual void Show(const std::string& title, const std::string& body) = 0;

    // The freedesktop notification service, or null when the build has no way to reach it.
    static std::unique_ptr<DesktopNotifier> MakeSystem();
};

} // namespace Notifications
