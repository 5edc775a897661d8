#pragma once

// What earns the level-completed screen's multiplied reward after its rewarded button is pressed. The
// game ships none, so by default the rewarded button is not shown; a source set on the screen shows it,
// and raises LevelCompletedUI::RwButtonPressedEvent once the reward is earned.
class IRewardedSource {
public:
    virtual ~IRewardedSource() = default;
    // The rewarded button was pressed: start what earns the reward.
    virtual void ShowRewarded() = 0;
};
