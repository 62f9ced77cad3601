/*
 * Keeps one player's club activities in memory, credits the points they earn and mirrors the
 * newest of them to a JSON file. One static state holds the same entries twice, in file order and
 * in display order, so both lists must change together. Open comes first, then LoadHistory, which
 * picks the player's path; saving has no effect until both have run. AppendData turns an activity
 * into a point kind, caps the points, credits them to the player, records the entry and, except
 * for some frequent activities, saves at once.
 */
#include "features/community/model/community_act_history.h"

#include "core/analytics/client_error_log_handler.h"
#include "core/files/app_storage.h"
#include "features/community/model/community_item.h"
#include "features/player/model/user_item.h"
#include "net/net_time.h"
#include "runtime/format.h"
#include "runtime/json/json.h"
#include "runtime/log.h"
#include "runtime/system/file.h"
#include "runtime/type_name.h"

namespace Program::Model::Service::Content::Community {

using Domain::Asset::CommunityActHistoryData;
using Domain::Type::AnalystClientErrorCode;
using Domain::Type::CommunityActDetailType;
using Domain::Type::CommunityPointType;
using Domain::Type::CommunityTendencyType;
using Entry = CommunityActHistoryController::Entry;

namespace {

// An empty fullFolder means that no history has been loaded, and Save relies on this to write
// nothing. The two lists share their entry objects.
struct State {
    bool isOpened = false;
    std::string fullFolder;
    std::string fullPath;
    /// Oldest first, as the file holds them.
    List<Entry> saveDatas;
    /// Newest first, as they show.
    List<Entry> outputDatas;
};

State& Controller() {
    [[clang::no_destroy]] static State state;
    return state;
}

void Empty() {
    Controller().saveDatas.Clear();
    Controller().outputDatas.Clear();
}

}

bool CommunityActHistoryController::Open() {
    Controller().isOpened = true;
    return true;
}

void CommunityActHistoryController::Close() {
    State& state = Controller();
    if (!state.isOpened) return;
    // Save needs both the open flag and the folder, so it must run before they are reset; this
    // also writes the chat entries that AppendData left pending.
    Save();
    state.isOpened = false;
    state.fullFolder.clear();
    state.fullPath.clear();
    Empty();
}

void CommunityActHistoryController::LoadHistory(int64_t userId) {
    State& state = Controller();
    Log::Info(Format("Load history start. UserId: {0}", userId));
    if (userId < 0) return Log::Warning("but, Do not have user.");
    if (!state.isOpened) return Log::Warning("The club activity history is not open.");
    Empty();
    state.fullFolder = Core::AppStorage::FolderDocument().GetFilename("acthistory/");
    // The path is set before the file is looked for, so a player without one still gets it with
    // the first Save.
    state.fullPath = state.fullFolder + Format("cah_{0}.sbd", userId);
    if (!File::Exists(state.fullPath)) return;
    const std::optional<std::string> text = File::TryReadAll(state.fullPath);
    if (!text || text->empty()) return Log::Info("Do not found cache file.");
    const std::optional<Json> json = Json::TryParse(*text);
    if (!json || !json->IsArray()) {
        return Log::Error(Format("Failed to deserialize file. file: {0}", state.fullPath));
    }
    for (const Json& item : json->Items()) {
        const auto entry = MakeRef<CommunityActHistoryData>();
        try {
            entry->ReadJson(item);
        } catch (const std::exception&) {
            // An entry that does not read, or whose day is no date, is left out.
            continue;
        }
        // The file runs oldest first: reading A, B, C leaves saveDatas as A, B, C and outputDatas
        // as C, B, A.
        state.saveDatas.Add(entry);
        state.outputDatas.Insert(0, entry);
    }
    Log::Info(Format("Has {0} counts history.", state.saveDatas.Count()));
}

// Standard exceptions go to the client error log instead of the caller, and the entries stay in
// memory for the next Save.
void CommunityActHistoryController::Save() {
    State& state = Controller();
    if (!state.isOpened || state.fullFolder.empty()) return;
    try {
        std::filesystem::create_directories(state.fullFolder);
        // The oldest entries stand first, so the surplus is cut from the front: with 153 entries,
        // the first 3 go and 150 stay. outputDatas is not cut, so the two lists can differ in
        // length from here on.
        if (state.saveDatas.Count() > DatasLimitCount) {
            state.saveDatas.RemoveRange(0, state.saveDatas.Count() - DatasLimitCount);
        }
        Json array = Json::Array();
        for (const Entry& entry : state.saveDatas) array.Add(entry->ToJson());
        File::WriteAtomic(state.fullPath, array.ToString());
    } catch (const std::exception& error) {
        Implement::ClientErrorLogHandler::OnErrorLog(
            AnalystClientErrorCode::CommunityActHistoryController_Save_Failed_Write_Text, ShortTypeName(typeid(error)),
            std::string(error.what()));
    }
}

void CommunityActHistoryController::Clear() {
    if (!Controller().isOpened) return;
    Log::Info("CommunityActHistoryController.Clear");
    // Emptying before the save makes it write an empty array over the stored history; points
    // already credited are not taken back.
    Empty();
    Save();
}

CommunityPointType CommunityActHistoryController::ActDetailToPointType(CommunityActDetailType actDetailType) {
    switch (actDetailType) {
        case CommunityActDetailType::GamingStoryClear:
        case CommunityActDetailType::GamingRankingWin:
        case CommunityActDetailType::GamingRaduvClear:
        case CommunityActDetailType::GamingRadadudirClear: return CommunityPointType::Gaming;
        case CommunityActDetailType::MusicTicketRequest:
        case CommunityActDetailType::MusicTicketHelp: return CommunityPointType::Sharing;
        case CommunityActDetailType::SocietyGiveLike:
        case CommunityActDetailType::SocietyMessage: return CommunityPointType::Society;
    }
    // Reached by a value that no case lists. CalculateActPoint adds 0 for it as well, so such an
    // activity is recorded without points.
    return CommunityPointType::None;
}

// Gives the points that the activity may still earn under the cap of its kind, without crediting
// them. With a limit of 100, a total of 95 and an activity worth 10, the result is 5; at a total
// of 100 it is 0.
int32_t CommunityActHistoryController::CalculateActPoint(CommunityActDetailType actDetailType,
                                                         CommunityPointType pointType,
                                                         const UserCommunityData& community) {
    const int32_t current = community.GetActPoint(pointType);
    int32_t limit = 0;
    switch (pointType) {
        case CommunityPointType::Society: limit = CommunityItem::LimitPoint_Society(); break;
        case CommunityPointType::Sharing: limit = CommunityItem::LimitPoint_Share(); break;
        case CommunityPointType::Gaming: limit = CommunityItem::LimitPoint_Game(); break;
        default: break;
    }
    int32_t add = 0;
    switch (actDetailType) {
        case CommunityActDetailType::GamingStoryClear: add = CommunityItem::ActPoint_GameStoryClear(); break;
        case CommunityActDetailType::GamingRankingWin: add = CommunityItem::ActPoint_GameRankWin(); break;
        case CommunityActDetailType::GamingRaduvClear: add = CommunityItem::ActPoint_GameRaduvClear(); break;
        case CommunityActDetailType::GamingRadadudirClear: add = CommunityItem::ActPoint_GameRadadudirClear(); break;
        case CommunityActDetailType::MusicTicketRequest: add = CommunityItem::ActPoint_RequestMusicTicket(); break;
        case CommunityActDetailType::MusicTicketHelp: add = CommunityItem::ActPoint_HelpMusicTicket(); break;
        case CommunityActDetailType::SocietyGiveLike: add = CommunityItem::ActPoint_ChattingGiveLike(); break;
        case CommunityActDetailType::SocietyMessage: add = CommunityItem::ActPoint_ChattingMessage(); break;
    }
    // This must come before the subtraction: a total of 120 over a limit of 100 would otherwise
    // give -20.
    if (current >= limit) return 0;
    // Widening to 64 bits keeps the sum from overflowing when the total is near the 32-bit
    // maximum.
    if (int64_t{current} + add > limit) return limit - current;
    return add;
}

void CommunityActHistoryController::AppendData(CommunityTendencyType tendencyType,
                                               CommunityActDetailType actDetailType) {
    const Ref<UserItem> me = UserItem::MyDataIfOpen();
    if (!me || !me->Community().IsJoined()) return;
    const CommunityPointType pointType = ActDetailToPointType(actDetailType);
    const auto entry = MakeRef<CommunityActHistoryData>();
    entry->TendencyType = tendencyType;
    entry->ActDetailType = actDetailType;
    entry->Date = Core::NetTime::Time();
    entry->DateStr = entry->Date.ToString(DateFormat);
    // The total is read here, before AddMyCommunityActPoint raises it; the other order would count
    // the activity against its own cap.
    entry->Point = CalculateActPoint(actDetailType, pointType, me->Community());
    Log::Info(Format("AppendData. tendency: {0}, detail: {1}", static_cast<int>(tendencyType),
                     static_cast<int>(actDetailType)));
    if (entry->Point > 0) UserItem::AddMyCommunityActPoint(pointType, entry->Point);
    State& state = Controller();
    state.saveDatas.Add(entry);
    state.outputDatas.Insert(0, entry);
    // The frequent chat activities are written with the next save.
    if (actDetailType == CommunityActDetailType::MusicTicketHelp ||
        actDetailType == CommunityActDetailType::SocietyGiveLike ||
        actDetailType == CommunityActDetailType::SocietyMessage) {
        return;
    }
    Save();
}

int CommunityActHistoryController::DatasCount() { return Controller().outputDatas.Count(); }
// The reference is to the live list, which AppendData, LoadHistory, Clear and Close change, so
// copy it to keep a fixed view.
const List<Entry>& CommunityActHistoryController::Datas() { return Controller().outputDatas; }
const std::string& CommunityActHistoryController::FullPath() { return Controller().fullPath; }

}
