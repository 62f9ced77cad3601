#include "tools/loadtest/stress_bot.h"

namespace Program::Test {

const List<std::string>& StressBot::FlowNames() {
    static const List<std::string> names = {"First",
                                            "Second",
                                            "Third",
                                            "Fourth",
                                            "Fifth",
                                            "Sixth",
                                            "OnlyRanking",
                                            "OnlyRaduv",
                                            "OnlyStage",
                                            "OnlyCommunity",
                                            "OnlyCommunitySnipe"};
    return names;
}

void StressBot::SetFlow() {
    // A name that the options checked; an unknown one still plays the default load.
    if (!SetFlowByName(options.flow)) SetFlowOnlyRanking();
}

bool StressBot::SetFlowByName(const std::string& name) {
    if (name == "First") return SetFlowFirst(), true;
    if (name == "Second") return SetFlowSecond(), true;
    if (name == "Third") return SetFlowThird(), true;
    if (name == "Fourth") return SetFlowFourth(), true;
    if (name == "Fifth") return SetFlowFifth(), true;
    if (name == "Sixth") return SetFlowSixth(), true;
    if (name == "OnlyRanking") return SetFlowOnlyRanking(), true;
    if (name == "OnlyRaduv") return SetFlowOnlyRaduv(), true;
    if (name == "OnlyStage") return SetFlowOnlyStage(), true;
    if (name == "OnlyCommunity") return SetFlowOnlyCommunity(), true;
    if (name == "OnlyCommunitySnipe") return SetFlowOnlyCommunitySinpe(), true;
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

// A new player takes the mail, founds a club and plays ranked matches for it.
void StressBot::SetFlowOnlyCommunity() {
    SetStatus("SetFlow.OnlyCommunity");
    flow.clear();
    Add("AssetLoad", AssetLoad());
    Add("AccountCreate", AccountCreate());
    Add("AccountLogin", AccountLogin());
    Add("MessengerGetMessages", MessengerGetMessages());
    Add("MessengerTake", MessengerTake());
    Add("MessengerTakeAll", MessengerTakeAll());
    Add("CommunityCreate", CommunityCreate());
    Add("RankRoutine", RankRoutine());
}

// Every pass signs up anew and joins the one club of the options.
void StressBot::SetFlowOnlyCommunitySinpe() {
    SetStatus("SetFlow.OnlyCommunitySnipe");
    flow.clear();
    Add("AssetLoad", AssetLoad());
    Add("AccountCreate", AccountCreate());
    Add("AccountLogin", AccountLogin());
    Add("CommunitySearchKeywardSnipe", CommunitySearchKeywardSnipe());
    Add("CommunityJoinSnipe", CommunityJoinSnipe());
}

}
