/*
 * Loads the clothes catalogue from the asset rows into a map by code and answers questions about
 * single pieces: their pictures, buffs, default status and sort order. Each piece wraps its row
 * and groups its pictures into one download content, and the service's bundle reads the whole map
 * for downloading. Default pieces come from the configuration, not from the rows, and their
 * pictures survive a general unload. Sorting also consults the owned clothes, when that service is
 * open.
 */
#include "features/dressroom/model/clothes.h"

#include "content/domain/code/config_code.h"
#include "content/params/cdn_download_file_helper.h"
#include "content/services/config.h"
#include "core/data/model.h"
#include "features/dressroom/model/clothes_item.h"
#include "features/dressroom/model/club_membership.h"

namespace Program::Model::Service::Content {

using CdnHelper::CdnDownloadFileHelper;
using CdnHelper::CdnDownloadFileType;
using Domain::Asset::ClothesData;
namespace ConfigCode = Domain::Code::ConfigCode;

// The row must not be null, since it is read at once; OpenSingleton filters out null rows before
// it gets here.
Clothes::Clothes(Ref<ClothesData> row) : assetModel(std::move(row)) {
    code = assetModel->code;
    communityId = assetModel->communityId.value_or(-1);
    group = assetModel->communityGroup.value_or(-1);
    cdnContents = MakeRef<CdnHelper::CdnDownloadContent>();
    cdnContents->Init();
    // Adds every sprite it makes to cdnContents, so the download content and the getters share the
    // same objects. The thumbnail is always made, the front and back only if the row names an
    // image.
    const auto sprite = [this](CdnDownloadFileType type) {
        auto made = MakeRef<CdnHelper::CdnSprite>(CdnDownloadFileHelper::CreateParam(type, assetModel.Get()));
        cdnContents->Add(made);
        return made;
    };
    cdnSpriteThumbnail = sprite(CdnDownloadFileType::SpriteClothesThumbnail);
    if (!assetModel->imageFront.empty()) cdnSpriteFront = sprite(CdnDownloadFileType::SpriteClothesFront);
    if (!assetModel->imageBack.empty()) cdnSpriteBack = sprite(CdnDownloadFileType::SpriteClothesBack);

    const std::array<std::tuple<std::optional<int64_t>, std::optional<double>, std::optional<int32_t>>, 4> rows{{
        {assetModel->buffCode1, assetModel->buffValue1, assetModel->buffExpMins1},
        {assetModel->buffCode2, assetModel->buffValue2, assetModel->buffExpMins2},
        {assetModel->buffCode3, assetModel->buffValue3, assetModel->buffExpMins3},
        {assetModel->buffCode4, assetModel->buffValue4, assetModel->buffExpMins4},
    }};
    for (size_t i = 0; i < rows.size(); ++i) {
        // Slots keep their positions: with codes 12, none, 0 and 7, entries 0 and 3 are filled and
        // 1 and 2 stay empty, because a code must be above zero.
        const auto& [buffCode, value, minutes] = rows[i];
        // A buff without a duration has ended as soon as it starts.
        if (buffCode.value_or(-1) > 0) buffs[i] = WearBuff{*buffCode, value.value_or(-1), minutes.value_or(-1)};
    }
}

List<Ref<Clothes>> Clothes::Datas() { return Singleton().map.Values(); }

Ref<Clothes> Clothes::GetData(int64_t code) { return Singleton().map.GetOrDefault(code); }

int64_t Clothes::GetDefaultCode(PartsType parts) {
    const auto read = [](int64_t key) { return Config::GetLong(key, Config::NoLong, true); };
    switch (parts) {
    case PartsType::Hair: return read(ConfigCode::DEFAULT_CLOTHES_HAIR);
    case PartsType::Top: return read(ConfigCode::DEFAULT_CLOTHES_TOP);
    case PartsType::Bottoms: return read(ConfigCode::DEFAULT_CLOTHES_BOTTOMS);
    case PartsType::Onepiece: return read(ConfigCode::DEFAULT_CLOTHES_ONEPIECE);
    default: return -1;
    }
}

Ref<Clothes> Clothes::GetDefault(PartsType parts) {
    // Spares the configuration lookup while the catalogue has no rows.
    if (Singleton().map.Count() == 0) return nullptr;
    const int64_t found = GetDefaultCode(parts);
    return found < 0 ? nullptr : GetData(found);
}

// Compares with the configured codes alone, so the answer does not depend on whether the catalogue
// holds the piece. A new part with a default must be added to this list as well as to
// GetDefaultCode.
bool Clothes::IsDefault(int64_t code) {
    for (const PartsType parts : {PartsType::Hair, PartsType::Top, PartsType::Bottoms, PartsType::Onepiece}) {
        if (GetDefaultCode(parts) == code) return true;
    }
    return false;
}

int64_t Clothes::GetStyleLocale(StyleType style) {
    const int value = static_cast<int>(style);
    // The message codes run in the order of the enum: style 0 gives 1000001, style 4 gives
    // 1000005, and 5 or a negative value gives -1.
    return value >= 0 && value <= 4 ? 1000001 + value : -1;
}

bool Clothes::HasBelongMyCommunityClothes() {
    // Without a club there is nothing to match, so the catalogue is not searched.
    if (!ClubMembership::IsJoined()) return false;
    for (const Ref<Clothes>& item : Datas()) {
        if (ClubMembership::IsMyCommunity(item->BelongCommunityId())) return true;
    }
    return false;
}

void Clothes::CdnUnloadAll() {
    for (const Ref<Clothes>& item : Datas()) item->UnloadSpriteAll();
}

std::pair<float, float> Clothes::ImageFrontPos() const {
    return assetModel ? std::pair(assetModel->frontX, assetModel->frontY) : std::pair(0.f, 0.f);
}

std::pair<float, float> Clothes::ImageBackPos() const {
    return assetModel ? std::pair(assetModel->backX, assetModel->backY) : std::pair(0.f, 0.f);
}

void Clothes::UnloadSpriteAll() {
    if (IsDefault()) return;
    for (const Ref<CdnHelper::CdnSprite>& sprite : {cdnSpriteThumbnail, cdnSpriteFront, cdnSpriteBack}) {
        if (sprite) sprite->Unload();
    }
}

int Clothes::CompareTo(const Clothes* rhs) const {
    if (!rhs) return -1;
    // Two owned pieces are ordered by ClothesItem, which knows the favourites; if one is owned, it
    // goes first. The comparison below serves two unowned pieces, or any two while the owned
    // clothes are not open.
    if (ClothesItem::IsOpened()) {
        const Ref<ClothesItem> mine = ClothesItem::GetData(code), theirs = ClothesItem::GetData(rhs->code);
        if (mine && theirs) return mine->CompareTo(theirs.Get());
        if (mine) return -1;
        if (theirs) return 1;
    }
    // Group decides before index: group 1, index 9 comes before group 2, index 1. The code settles
    // ties, so two different pieces never compare as equal.
    if (IndexGroup() != rhs->IndexGroup()) return IndexGroup() < rhs->IndexGroup() ? -1 : 1;
    if (Index() != rhs->Index()) return Index() < rhs->Index() ? -1 : 1;
    return code < rhs->code ? -1 : code > rhs->code ? 1 : 0;
}

// Unlike UnloadSpriteAll, this unloads default pieces too. References held elsewhere stay usable:
// with the row gone, the getters return their fallbacks, while the code remains.
void Clothes::Dispose() {
    assetModel = nullptr;
    if (cdnContents) cdnContents->Release();
    // Goes over pointers to the members, so that the assignment below clears the members
    // themselves and not copies.
    for (Ref<CdnHelper::CdnSprite>* sprite : {&cdnSpriteThumbnail, &cdnSpriteFront, &cdnSpriteBack}) {
        if (*sprite) (*sprite)->Unload();
        *sprite = nullptr;
    }
    buffs = {};
}

void Clothes::Service::OpenSingleton() {
    for (const Ref<ClothesData>& row : MVC::Model<int64_t, ClothesData>::Values()) {
        // The first row with a given code wins; later ones with the same code are skipped.
        if (row && !map.ContainsKey(row->code)) map.Add(row->code, MakeRef<Clothes>(row));
    }
    const double averageSize = Config::GetDouble(ConfigCode::CDN_CHECK_STORAGE_CLOTHES, 52.0, true);
    downloadContents->Init(averageSize, CdnHelper::CdnDownloadContentsBundle<int64_t, Clothes>::MapSource(
                                            [self = ::Handle<Service>(this)] {
                                                List<std::pair<int64_t, Ref<Clothes>>> pairs;
                                                if (self) {
                                                    for (const auto& [code, item] : self->map) pairs.Add({code, item});
                                                }
                                                return pairs;
                                            }));
}

void Clothes::Service::CloseSingleton() {
    // Dispose comes before the map is cleared, because pieces that others still refer to would
    // otherwise keep their rows and pictures.
    for (const auto& [code, item] : map) item->Dispose();
    map.Clear();
    downloadContents->Release();
}

}
