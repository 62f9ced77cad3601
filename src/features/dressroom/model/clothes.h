#pragma once

#include <array>

#include "content/cdn/cdn_download_contents_bundle.h"
#include "content/domain/asset/clothes_data.h"
#include "core/services/contents_singleton.h"

namespace Program::Model::Service::Content {

/// One piece of the clothes catalogue: the sheet row with its fallbacks, and the item's three pictures. Outfits, owned
/// clothes, the shop and the views hold references; the catalogue owns them.
class Clothes : public Core::ContentsSingleton<Clothes>, public CdnHelper::ICdnDownloadContent {
    friend InternalSingleton;
    class Service;

public:
    using PartsType = Domain::Type::ClothesPartsType;
    using StyleType = Domain::Type::ClothesStyleType;
    using FaceType = Domain::Type::NuvoFaceType;

    /// Entries of an outfit: one for each body part, and one for "none", which no rule writes.
    static constexpr int PartsCount = 9;
    static constexpr const char* DownloadFolder = "clothes/";

    /// A buff that wearing the item has granted; its end comes from when the player got it.
    struct WearBuff {
        int64_t code = -1;
        double value = 0;
        int32_t expireMinutes = -1;
    };

    explicit Clothes(Ref<Domain::Asset::ClothesData> row);

    static List<Ref<Clothes>> Datas();
    static Ref<Clothes> GetData(int64_t code);
    /// The configured default of hair, top, bottoms and one-piece; -1 for the other parts.
    static int64_t GetDefaultCode(PartsType parts);
    /// Nothing when the catalogue is empty or the part has no default.
    static Ref<Clothes> GetDefault(PartsType parts);
    static bool IsDefault(int64_t code);
    /// -1 for a value that names no style.
    static int64_t GetStyleLocale(StyleType style);
    static bool HasBelongMyCommunityClothes();
    static void CdnUnloadAll();

    int64_t Code() const { return code; }
    int32_t IndexGroup() const { return assetModel ? assetModel->indexGroup : 0; }
    int32_t Index() const { return assetModel ? assetModel->index : 0; }
    bool BelongCommunity() const { return communityId >= 0; }
    int64_t BelongCommunityId() const { return communityId; }
    int64_t Group() const { return group; }
    bool IsHidden() const { return assetModel && assetModel->isHidden.value_or(false); }
    bool OwnedVisible() const { return assetModel && assetModel->ownedVisible.value_or(false); }
    int64_t LocaleName() const { return assetModel ? assetModel->name : -1; }
    int64_t LocaleDesc() const { return assetModel ? assetModel->desc : -1; }
    int64_t LocaleUnlockMessage() const { return assetModel ? assetModel->unlockMessage : -1; }
    int32_t UnlockIcon() const { return assetModel ? assetModel->unlockIcon : 0; }
    StyleType Style() const { return assetModel ? assetModel->style : StyleType::Ordinary; }
    int64_t HashTag1Code() const { return assetModel ? assetModel->hashTag1.value_or(-1) : -1; }
    int64_t HashTag2Code() const { return assetModel ? assetModel->hashTag2.value_or(-1) : -1; }
    PartsType Parts() const { return assetModel ? assetModel->type : PartsType::None; }
    std::pair<float, float> ImageFrontPos() const;
    std::pair<float, float> ImageBackPos() const;
    FaceType NuvoFace() const { return assetModel ? assetModel->nuvoFace.value_or(FaceType::None) : FaceType::None; }
    const Ref<Domain::Asset::ClothesData>& Row() const { return assetModel; }

    const Ref<CdnHelper::CdnSprite>& CdnSpriteThumbnail() const { return cdnSpriteThumbnail; }
    /// Empty where the row names no picture.
    const Ref<CdnHelper::CdnSprite>& CdnSpriteFront() const { return cdnSpriteFront; }
    const Ref<CdnHelper::CdnSprite>& CdnSpriteBack() const { return cdnSpriteBack; }
    /// Up to four; an entry without a code is empty.
    const std::array<std::optional<WearBuff>, 4>& BuffItems() const { return buffs; }
    Ref<CdnHelper::CdnDownloadContent> DownloadContent() const override { return cdnContents; }

    bool IsDefault() const { return IsDefault(code); }
    /// Default clothes keep their pictures: every figure draws them.
    void UnloadSpriteAll();
    /// The dress room's order: owned first (favourites first), then group, index and code.
    int CompareTo(const Clothes* rhs) const;
    void Dispose();

private:
    int64_t code = -1;
    int64_t communityId = -1;
    int64_t group = -1;
    Ref<Domain::Asset::ClothesData> assetModel;
    Ref<CdnHelper::CdnSprite> cdnSpriteThumbnail, cdnSpriteFront, cdnSpriteBack;
    std::array<std::optional<WearBuff>, 4> buffs;
    Ref<CdnHelper::CdnDownloadContent> cdnContents;
};

class Clothes::Service : public Core::ISingleton {
public:
    void OpenSingleton() override;
    void CloseSingleton() override;

    OrderedMap<int64_t, Ref<Clothes>> map;
    Ref<CdnHelper::CdnDownloadContentsBundle<int64_t, Clothes>> downloadContents =
        MakeRef<CdnHelper::CdnDownloadContentsBundle<int64_t, Clothes>>("Clothes");
};

}
