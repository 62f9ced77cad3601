#pragma once

#include <string>

#include "view/base/present_view.h"

namespace Program::View::Test {

class DevOptionView;

/// The developer options with a play button under them.
class OptionTestView : public PresentView {
    COMPONENT(OptionTestView, PresentView);

public:
    enum class Event { PlayGame = 0 };

    /// What a play is started with. Only the auto-play switch is read.
    struct MenuData {
        std::string folder;
        std::string fileName;
        float addedBpm = 0;
        float npt = 0;
        bool isAutoPlay = false;
        List<int32_t> lvCombos;
        List<List<int32_t>> channelScores;
    };

    Handle<DevOptionView> Options() const { return opetion; }

    /// Hides the options and asks for a play with nothing chosen.
    void GoGamePlayer(const std::string& folder, const std::string& fileName);

    void OnCreate() override;

private:
    Handle<DevOptionView> opetion;
    Handle<Engine::Button> playButton;
};

}
