#include "tools/loadtest/stress_bot.h"

namespace Program::Test {

const List<std::string>& StressBot::FlowNames() {
    static const List<std::string> names = {"OnlyRanking", "OnlyRaduv", "OnlyStage"};
    return names;
}

void StressBot::SetFlow() {
    // A name that the options checked; an unknown one still plays the default load.
    if (!SetFlowByName(options.flow)) SetFlowOnlyRanking();
}

bool StressBot::SetFlowByName(const std::string& name) {
    if (name == "OnlyRanking") return SetFlowOnlyRanking(), true;
    if (name == "OnlyRaduv") return SetFlowOnlyRaduv(), true;
    if (name == "OnlyStage") return SetFlowOnlyStage(), true;
    return false;
}

void StressBot::SetFlowOnlyRanking() {
    SetStatus("SetFlow.OnlyRanking");
    flow.clear();
    Add("AssetLoad", AssetLoad());
    Add("AccountCreate", AccountCreate());
    Add("AccountLogin", AccountLogin());
    Add("RankRoutine", RankRoutine());
}

void StressBot::SetFlowOnlyRaduv() {
    SetStatus("SetFlow.OnlyRaduv");
    flow.clear();
    Add("AssetLoad", AssetLoad());
    Add("AccountCreate", AccountCreate());
    Add("AccountLogin", AccountLogin());
    Add("RaduvInitialize", RaduvInitialize());
    Add("RaduvPick", RaduvPick());
    Add("RaduvRoutine", RaduvRoutine());
}

// It plays the account that the device has signed in with; none is made.
void StressBot::SetFlowOnlyStage() {
    SetStatus("SetFlow.OnlyStage");
    flow.clear();
    Add("AssetLoad", AssetLoad());
    Add("AccountLogin", AccountLogin());
    for (int time = 0; time < 10; ++time) Add("StageRoutine", StageRoutine());
}

}
