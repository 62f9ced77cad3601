#pragma once

#include "content/domain/type/stage_types.h"
#include "content/domain/type/text_id.h"
#include "core/services/contents_singleton.h"
#include "runtime/ordered_map.h"

namespace Program::Model::Service::Content {

class Map;
class StageItem;

/// The player's progress on one map: its state and its stages' progress, in the map's order.
class MapItem : public Core::ContentsSingleton<MapItem> {
    friend InternalSingleton;
    class Service;

public:
    using OpenType = Domain::Type::OpenType;
    using DifficultType = Domain::Type::DifficultType;

    explicit MapItem(Ref<Content::Map> map);

    static int DataCount();
    static List<Ref<MapItem>> Datas();
    static Ref<MapItem> GetData(int64_t code);
    /// The text id of a difficulty's name; -1 for any other value.
    static Domain::TextId GetLocaleByDifficult(DifficultType difficult);
    /// The gold that clearing a stage of that difficulty gives; 0 for any other value.
    static int32_t GetClearGoldByDifficult(DifficultType difficult);

    int64_t Code() const;
    const Ref<Content::Map>& GetMap() const { return map; }
    OpenType OpenState() const { return openState; }
    OpenType OldOpenState() const { return oldOpenState; }
    DifficultType MapLevelType() const;
    int StageCount() const;
    int ClearedStageCount() const;
    Ref<StageItem> GetStageItemAtIndex(int index) const { return stageItems.GetOrDefault(index); }
    Ref<StageItem> GetStageItemAtStageNumber(int number) const { return GetStageItemAtIndex(number - 1); }
    /// From Lock to Open, the first stage opens too.
    void SetState(OpenType state);
    /// Opens the next stage to play, or clears the map when every stage is cleared.
    void RefreshState();
    void Dispose();

private:
    Ref<Content::Map> map;
    List<Ref<StageItem>> stageItems;
    OpenType openState = OpenType::Lock;
    OpenType oldOpenState = OpenType::Lock;
};

class MapItem::Service : public Core::ISingleton {
public:
    void OpenSingleton() override;
    void CloseSingleton() override;

    OrderedMap<int64_t, Ref<MapItem>> map;
};

}
