#pragma once
#include <functional>
#include <string>

#include "ads/AdsEnums.h"
#include "shell/Singleton.h"

namespace Sloshkit {

// Holds the placement of the latest request that reached the networks, and the reward action of
// the latest rewarded request, which the network adapters run when a reward is earned.
class AdsTrackingManager : public Singleton<AdsTrackingManager> {
public:
    std::function<void()> CurrentActionReward;

    void SetPointShow(const std::string& pointShow, AdsFormat, std::function<void()> reward) {
        CurrentPointShow = pointShow;
        CurrentActionReward = std::move(reward);
    }
    const std::string& PointShow() const { return CurrentPointShow; }

protected:
    void Start() override { IsInitedData = true; }

private:
    bool IsInitedData = false;
    std::string CurrentPointShow;
};

} // namespace Sloshkit
