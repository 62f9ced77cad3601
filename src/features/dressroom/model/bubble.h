#pragma once

#include "content/cdn/cdn_object.h"
#include "content/domain/asset/clothes_data.h"
#include "core/services/contents_singleton.h"

namespace Program::Model::Service::Content {

/// What the heroine says on her home page: one bubble a row, with the lobby menu it points to, a cell's picture and
/// her face. Its static side picks one at random, and a random cell picture for the loading fade's tip.
class Bubble : public Core::ContentsSingleton<Bubble> {
    friend InternalSingleton;
    class Service;

public:
    /// The lobby menu whose icon the bubble shows.
    enum class ContentType { None = -1, Ranking, Community, Nuvo, Inventory, Shop };

    explicit Bubble(const Domain::Asset::BubbleData& row);

    /// Nothing without rows.
    static Ref<Bubble> GetRandomData();
    static Ref<CdnHelper::CdnSprite> GetRandomCellSprite();
    static List<Ref<Bubble>> Datas();

    int64_t Code() const { return code; }
    int64_t Message() const { return message; }
    ContentType ContentsType() const { return contentsType; }
    const Ref<CdnHelper::CdnSprite>& CellSprite() const { return cellSprite; }
    /// A NuvoFaceType, -1 when the row names none.
    int32_t FaceType() const { return faceType; }
    void Dispose();

private:
    int64_t code = -1;
    int64_t message = -1;
    ContentType contentsType = ContentType::None;
    Ref<CdnHelper::CdnSprite> cellSprite;
    int32_t faceType = -1;
};

class Bubble::Service : public Core::ISingleton {
public:
    void OpenSingleton() override;
    void CloseSingleton() override;

    List<Ref<Bubble>> bubbles;
    /// Every bubble's cell picture, repeats kept, so that a cell that several bubbles name comes up more often.
    List<Ref<CdnHelper::CdnSprite>> cellSprites;
};

}
