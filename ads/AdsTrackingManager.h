#pragma once
#include <functional>
#include <string>

#include "ads/AdsEnums.h"
#include "shell/base/Singleton.h"

namespace Sloshkit {

// Holds the placement of the latest request that reached the networks, and the reward action of
// the latest rewarded request, which the network adapters run when a reward is earned.
class AdsTrackingManager : public Singleton<AdsTrackingManager> {
public:
    void SetPointShow(const std::string& pointShow, AdsFormat, std::function<void()> reward) {
        CurrentPointShow = pointShow;
        CurrentActionReward = std::move(reward);
    }
    const std::string& PointShow() const { return CurrentPointShow; }
    bool HasRewardAction() const { return static_cast<bool>(CurrentActionReward); }

    // The unit whose show the request started takes the action; a later request finds none.
    std::function<void()> TakeRewardAction() {
        std::function<void()> action = std::move(CurrentActionReward);
        CurrentActionReward = nullptr;
        return action;
    }

protected:
    void Start() override { IsInitedData = true; }

private:
    bool IsInitedData = false;
    std::string CurrentPointShow;
    std::function<void()> CurrentActionReward;
};

} // namespace Sloshkit
