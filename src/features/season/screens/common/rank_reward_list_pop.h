#pragma once

#include <array>

#include "features/ranking/screens/rewards/rank_reward_list_view.h"
#include "popup/base/base_pop.h"
#include "popup/base/pop_holders.h"
#include "content/domain/type/item_types.h"
#include "runtime/enum_names.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Image;
class Sprite;
}

namespace Program::Model::Service::Content {
class ItemInfo;
}

namespace Program::View::Content::Common {

struct RankRewardListPopViewData : Presents::PopupController::BasePopViewData {
    Ref<Engine::Sprite> TopBanner;
    UILocale::Data TitleLocale = UILocale::Data::Empty();
    UILocale::Data NotiLocale = UILocale::Data::Empty();
    /// Kept by the presenter for its whole life, so a later show of the same mode reuses it.
    Ref<RankRewardRows> ListViewData;
};

/// The rewards by final place of a season mode, under the mode's banner; the player's own band glows.
class RankRewardListPopView : public Presents::PopupController::GenericBasePopView<RankRewardListPopViewData> {
    COMPONENT(RankRewardListPopView, Presents::PopupController::GenericBasePopView<RankRewardListPopViewData>);

public:
    /// With the row's index and the slot's, as a list of two.
    enum class Event { Touch_Slot };

    void OnCreate() override;
    void OnDestroy() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;

private:
    Handle<Engine::Image> topBanner;
    Handle<UILocale> titleLocale;
    Handle<UILocale> notiLocale;
    Handle<RankRewardListView> listView;
};

}

namespace Program::Presents::PopupController {

class RankRewardListPopInstance
    : public GenericBasePop<View::Content::Common::RankRewardListPopView,
                            View::Content::Common::RankRewardListPopViewData> {
public:
    NUVO_NESTED_ENUM(ContentsType, None = -1, Streaming = 0, Radadudir = 1)

    /// One band of places and what it pays, in the order of its sheet.
    struct Band {
        int32_t Min = -1;
        /// -1 is a band with no end.
        int32_t Max = -1;
        List<Ref<Model::Service::Content::ItemInfo>> ItemInfos;
    };

    /// The rows of one mode and, for each row and each of its slots, the entry that it shows.
    struct Table {
        Ref<View::Content::Common::RankRewardRows> Rows;
        List<List<Ref<Model::Service::Content::ItemInfo>>> Entries;
    };

    /// False, showing nothing, for a type that is no season mode.
    bool Show(ContentsType type);
    using BasePop::Show;

    /// The slot kind of an item type: 0 currencies, 1 fashion coupons, 2 clothes, 3 boxes; -1 for what has no slot.
    static int ItemTypeToParamIndex(Model::Domain::Type::ItemType type);
    /// A reward row for each band that shows at least one slot, each followed by a separator. An open-ended band reads
    /// `openBandText` instead of its places.
    static Table CreateTable(const List<Band>& bands, const std::string& openBandText);
    /// Lights the band that holds the rank; -1 lights none.
    static void UpdateHighLight(View::Content::Common::RankRewardRows& rows, double rank);
    /// The rank whose band glows: the concert's place, or the streaming place once the player has a point.
    static double MyRank(ContentsType type);
    /// The entry that slot `slot` of row `row` shows; none when the touch names nothing shown.
    static Ref<Model::Service::Content::ItemInfo> EntryAt(const Table& table, const List<int>& indexes);

    ContentsType FocusedContents() const { return focusedContents; }
    /// Built at the first show of the type.
    const Table* BuiltTable(ContentsType type) const;

protected:
    std::string TemplatePath() const override { return "season/popup/rank_reward_list_pop_view"; }
    bool CreatePop() override;

private:
    bool SetViewData(ContentsType type);
    const Table& GetTable(ContentsType type);
    void OnClickSlot(const List<int>& indexes);

    OrderedMap<ContentsType, Table> viewDatasMap;
    ContentsType focusedContents = ContentsType::None;
};

/// Opened by a season mode's page, which closes it when it closes: the built lists live as long as the popup.
class RankRewardListPop : public DynamicPop<RankRewardListPopInstance> {
public:
    using ContentsType = RankRewardListPopInstance::ContentsType;

    static bool Show(ContentsType type);
};

}
