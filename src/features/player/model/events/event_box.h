/*
 * Declares a box of item slots read from one sheet row, together with the service that holds the
 * boxes by code. A box is filled in its constructor and read through its accessors until Dispose
 * drops the row and the picture. After that the accessors that go through the row return defaults,
 * while the slots and the description keep their values. The picture can be had as a download
 * content, as the downloadable sprite, or as a plain sprite once it is loaded.
 */
#pragma once

#include <array>

#include "content/cdn/cdn_download_contents_bundle.h"
#include "content/domain/asset/item_data.h"
#include "content/domain/type/event_box_item_type.h"
#include "core/services/contents_singleton.h"
#include "runtime/ordered_map.h"

namespace Program::Model::Service::Content {

// A forward declaration is enough here, as the header holds items only through Ref.
class Item;

/// A pack whose contents are eight slots, each a cell grade, a currency, a clothes part or another box.
class EventBox : public Core::ContentsSingleton<EventBox>, public CdnHelper::ICdnDownloadContent {
public:
    static constexpr const char* DownloadFolder = "eventbox/";
    // Sizes both slotDatas and the table of columns in the constructor, so it has to change
    // together with the sheet's numbered columns.
    static constexpr int SlotCount = 8;
    using EventBoxItemType = Domain::Type::EventBoxItemType;

    struct SlotData {
        bool Fixed = false;
        // Null when the column is empty, when the catalogue lacks the item, or when the item
        // service was closed at construction.
        Ref<Item> Item;
        EventBoxItemType Type = EventBoxItemType::Cell_Normal;
        int32_t Quantity = 0;
    };

    explicit EventBox(Ref<Domain::Asset::EventBoxData> row);

    static Ref<EventBox> GetData(int64_t code);
    static EventBoxItemType CellGradeTypeToEventBoxItemType(Domain::Type::CellGradeType grade) {
        return Domain::Type::ToEventBoxItemType(grade);
    }
    /// -1 for a number that names no kind.
    static Domain::TextId GetEventBoxItemTypeLocaleCode(EventBoxItemType type) { return Domain::Type::NameOf(type); }

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    bool HasDesc() const { return hasDesc; }
    Domain::TextId LocaleDesc() const { return localeDesc; }
    Domain::TextId LocaleName() const { return assetModel ? assetModel->boxName : -1; }
    Domain::Type::PackImageType PackImageType() const {
        return assetModel ? assetModel->packImageType : Domain::Type::PackImageType::Type0;
    }
    int64_t Location() const { return assetModel ? assetModel->location : 0; }
    std::string ImageThumb() const { return assetModel ? assetModel->imageThumb : std::string(); }
    const Ref<CdnHelper::CdnSprite>& CdnSpriteThumbnail() const { return cdnSpriteThumbnail; }
    Ref<Engine::Sprite> SpriteThumbnail() const;
    static constexpr int SlotDatasCount() { return SlotCount; }
    /// None outside 0 to 7.
    const SlotData* GetSlotData(int index) const;
    Ref<CdnHelper::CdnDownloadContent> DownloadContent() const override { return cdnContents; }
    void Dispose();

private:
    friend InternalSingleton;
    class Service;

    Ref<Domain::Asset::EventBoxData> assetModel;
    bool hasDesc = false;
    Domain::TextId localeDesc = -1;
    // The same object that the constructor adds to cdnContents, so both refer to one download.
    Ref<CdnHelper::CdnSprite> cdnSpriteThumbnail;
    std::array<SlotData, SlotCount> slotDatas;
    Ref<CdnHelper::CdnDownloadContent> cdnContents;
};

class EventBox::Service : public Core::ISingleton {
public:
    OrderedMap<int64_t, Ref<EventBox>> eventBoxes;
    // Made with the service, but it has no source of boxes until OpenSingleton calls Init.
    Ref<CdnHelper::CdnDownloadContentsBundle<int64_t, EventBox>> downloadContents =
        MakeRef<CdnHelper::CdnDownloadContentsBundle<int64_t, EventBox>>("EventBox");

private:
    void OpenSingleton() override;
    void CloseSingleton() override;
};

}
