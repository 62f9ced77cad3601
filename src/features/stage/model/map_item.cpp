/*
 * Tracks the progress of one map and opens its stages one after another as earlier ones are
 * cleared. The service makes one item per map code found in the chapters, and each item looks up
 * its stage items at once, so chapters and stage items must be ready before it opens. RefreshState
 * derives the map's state from the number of cleared stages and hands a change to SetState, which
 * also keeps the former state.
 */
#include "features/stage/model/map_item.h"

#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "core/analytics/client_error_log_handler.h"
#include "features/stage/model/chapter.h"
#include "features/stage/model/stage.h"

namespace Program::Model::Service::Content {

using Implement::AnalystClientErrorCode;
using Implement::ClientErrorLogHandler;
namespace ConfigCode = Domain::Code::ConfigCode;

MapItem::MapItem(Ref<Content::Map> map) : map(std::move(map)) {
    // The bare name is the parameter, already moved from, hence this->map. A stage that is skipped
    // below leaves stageItems shorter than StageCount().
    for (int index = 0; index < this->map->StageCount(); ++index) {
        const Ref<Stage> stage = this->map->GetStageAtIndex(index);
        if (!stage) {
            ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::MapItem_Init_Null_Stage, index);
            continue;
        }
        const Ref<StageItem> item = StageItem::GetData(stage->Code());
        if (!item) {
            ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::MapItem_Init_Null_StageItem, stage->Code());
            continue;
        }
        stageItems.Add(item);
    }
}

int MapItem::DataCount() { return Singleton().map.Count(); }
List<Ref<MapItem>> MapItem::Datas() { return Singleton().map.Values(); }
// Null for an unknown code and also while the service is not open.
Ref<MapItem> MapItem::GetData(int64_t code) { return IsOpened() ? Singleton().map.GetOrDefault(code) : nullptr; }

Domain::TextId MapItem::GetLocaleByDifficult(DifficultType difficult) {
    switch (difficult) {
        case DifficultType::Easy: return 50000005;
        case DifficultType::Normal: return 50000006;
        case DifficultType::Hard: return 50000007;
        default: return -1;
    }
}

int32_t MapItem::GetClearGoldByDifficult(DifficultType difficult) {
    const auto gold = [](int64_t code) { return Config::GetInteger(code, Config::NoInteger, true); };
    switch (difficult) {
        case DifficultType::Easy: return gold(ConfigCode::STAGE_EASY_CLEAR_GOLD_REWARD);
        case DifficultType::Normal: return gold(ConfigCode::STAGE_NORMAL_CLEAR_GOLD_REWARD);
        case DifficultType::Hard: return gold(ConfigCode::STAGE_HARD_CLEAR_GOLD_REWARD);
        default: return 0;
    }
}

// After Dispose the map is null, and these three answer -1, None and 0.
int64_t MapItem::Code() const { return map ? map->Code() : -1; }
MapItem::DifficultType MapItem::MapLevelType() const { return map ? map->LevelType() : DifficultType::None; }
int MapItem::StageCount() const { return map ? map->StageCount() : 0; }

int MapItem::ClearedStageCount() const {
    int count = 0;
    for (const Ref<StageItem>& item : stageItems) count += item->OpenState() == OpenType::Clear ? 1 : 0;
    return count;
}

void MapItem::SetState(OpenType state) {
    oldOpenState = openState;
    openState = state;
    // Only the step from Lock to Open goes on to open the first stage; Lock to Clear stops here.
    if (oldOpenState != OpenType::Lock || state != OpenType::Open) return;
    const Ref<StageItem> first = GetStageItemAtIndex(0);
    if (!first) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::MapItem_SetState_Null_FirstStageItem, Code());
        return;
    }
    // A stage already open or cleared keeps its state.
    if (first->OpenState() == OpenType::Lock) first->SetState(OpenType::Open);
}

void MapItem::RefreshState() {
    const int cleared = ClearedStageCount();
    OpenType state = OpenType::Clear;
    if (cleared < StageCount()) {
        // The count serves as an index, which relies on stages being cleared in order: with 3 of
        // 10 cleared, index 3, the fourth stage, is next.
        const Ref<StageItem> next = GetStageItemAtIndex(cleared);
        if (!next) {
            ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::MapItem_RefreshState_Null_NextStageItem, Code());
            return;
        }
        if (next->OpenState() == OpenType::Lock) next->SetState(OpenType::Open);
        state = OpenType::Open;
    }
    // Calling SetState with an unchanged state would overwrite oldOpenState.
    if (state != openState) SetState(state);
}

void MapItem::Dispose() {
    stageItems.Clear();
    map = nullptr;
}

void MapItem::Service::OpenSingleton() {
    for (const Ref<Chapter>& chapter : Chapter::Datas()) {
        for (const auto level : {DifficultType::Easy, DifficultType::Normal, DifficultType::Hard}) {
            const Ref<Content::Map> chapterMap = chapter->GetMapAtLevel(level);
            if (chapterMap && !map.ContainsKey(chapterMap->Code())) {
                map.Add(chapterMap->Code(), MakeRef<MapItem>(chapterMap));
            }
        }
    }
}

void MapItem::Service::CloseSingleton() {
    // An item still referenced elsewhere lets go of its map and stages here.
    for (const auto& [code, item] : map) item->Dispose();
    map.Clear();
}

}
