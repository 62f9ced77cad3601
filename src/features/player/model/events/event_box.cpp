/*
 * Builds event boxes from their sheet rows and ties the thumbnail of each to the download system.
 * The constructor resolves the slots and wraps the thumbnail in a download content. The service
 * keeps the boxes in a map and gives the download bundle a function that lists them on demand.
 * Closing disposes the boxes before it clears the map and releases the bundle.
 */
#include "features/player/model/events/event_box.h"

#include "content/domain/code/config_code.h"
#include "content/params/cdn_download_file_helper.h"
#include "content/services/config.h"
#include "core/data/model.h"
#include "features/player/model/item.h"

namespace Program::Model::Service::Content {

using CdnHelper::CdnDownloadFileHelper;
using CdnHelper::CdnDownloadFileType;
using Domain::Asset::EventBoxData;

// The row is dereferenced at once and must not be null; the service tests it before making a box.
EventBox::EventBox(Ref<EventBoxData> row) : assetModel(std::move(row)) {
    hasDesc = assetModel->description.has_value();
    if (hasDesc) localeDesc = *assetModel->description;
    const EventBoxData& r = *assetModel;
    // Gathers the numbered columns so that one loop can treat them alike: column 1 becomes index
    // 0, column 8 index 7.
    const std::array<std::tuple<bool, EventBoxItemType, std::optional<int64_t>, int32_t>, SlotCount> slots{{
        {r.fixed1, r.type1, r.item1, r.quantity1}, {r.fixed2, r.type2, r.item2, r.quantity2},
        {r.fixed3, r.type3, r.item3, r.quantity3}, {r.fixed4, r.type4, r.item4, r.quantity4},
        {r.fixed5, r.type5, r.item5, r.quantity5}, {r.fixed6, r.type6, r.item6, r.quantity6},
        {r.fixed7, r.type7, r.item7, r.quantity7}, {r.fixed8, r.type8, r.item8, r.quantity8},
    }};
    for (int index = 0; index < SlotCount; ++index) {
        const auto& [fixed, type, item, quantity] = slots[index];
        // An empty item column is looked up as code -1. The lookup happens only here, so an item
        // missed now stays null, while the fixed flag, type and quantity are filled regardless.
        slotDatas[index] = {fixed, Item::IsOpened() ? Item::GetData(item.value_or(-1)) : nullptr, type, quantity};
    }
    cdnSpriteThumbnail = MakeRef<CdnHelper::CdnSprite>(
        CdnDownloadFileHelper::CreateParam(CdnDownloadFileType::SpriteEventBox, assetModel.Get()));
    cdnContents = MakeRef<CdnHelper::CdnDownloadContent>();
    cdnContents->Init();
    cdnContents->Add(cdnSpriteThumbnail);
}

Ref<EventBox> EventBox::GetData(int64_t code) { return Singleton().eventBoxes.GetOrDefault(code); }

Ref<Engine::Sprite> EventBox::SpriteThumbnail() const {
    return cdnSpriteThumbnail && cdnSpriteThumbnail->IsLoaded() ? cdnSpriteThumbnail->Sprite() : nullptr;
}

// The pointer leads into this box's own array, so it must not be kept longer than the box.
const EventBox::SlotData* EventBox::GetSlotData(int index) const {
    return index >= 0 && index < SlotCount ? &slotDatas[index] : nullptr;
}

void EventBox::Dispose() {
    assetModel = nullptr;
    // The content holds the thumbnail, so it is released before the sprite is unloaded.
    if (cdnContents) cdnContents->Release();
    cdnContents = nullptr;
    if (cdnSpriteThumbnail && cdnSpriteThumbnail->IsLoaded()) cdnSpriteThumbnail->Unload();
    cdnSpriteThumbnail = nullptr;
}

void EventBox::Service::OpenSingleton() {
    for (const auto& [code, row] : MVC::Model<int64_t, EventBoxData>::KeyValues()) {
        if (row) eventBoxes.Set(code, MakeRef<EventBox>(row));
    }
    const double averageSize = Config::GetDouble(Domain::Code::ConfigCode::CDN_CHECK_STORAGE_EVENTBOX, 97.0, true);
    downloadContents->Init(averageSize, CdnHelper::CdnDownloadContentsBundle<int64_t, EventBox>::MapSource(
                                            [self = ::Handle<Service>(this)] {
                                                // The map is read when the bundle asks, not at Init.
                                                // Once the service is gone the handle tests false
                                                // and the list is empty.
                                                List<std::pair<int64_t, Ref<EventBox>>> pairs;
                                                if (self) {
                                                    for (const auto& [code, box] : self->eventBoxes) pairs.Add({code, box});
                                                }
                                                return pairs;
                                            }));
}

void EventBox::Service::CloseSingleton() {
    for (const auto& [code, box] : eventBoxes) box->Dispose();
    eventBoxes.Clear();
    downloadContents->Release();
}

}
