/*
 * Holds the table of sheet kinds and turns a sheet's parsed JSON into typed rows. Kind hides each
 * row type behind two functions, so the code around it handles plain SheetRow references: Read
 * makes rows through create, and openStore later casts the same rows back and opens their model.
 * The table is built on first use and keeps its size and order from then on. SetRequired changes
 * nothing in it but the required flags.
 */
#include "content/pipeline/sheet_kind.h"

#include <algorithm>

#include "content/domain/asset/artist_data.h"
#include "content/domain/asset/buff_data.h"
#include "content/domain/asset/cell_data.h"
#include "content/domain/asset/cell_fusion_data.h"
#include "content/domain/asset/chapter_data.h"
#include "content/domain/asset/clothes_data.h"
#include "content/domain/asset/community_data.h"
#include "content/domain/asset/config_data.h"
#include "content/domain/asset/credits_data.h"
#include "content/domain/asset/gimmick_data.h"
#include "content/domain/asset/item_data.h"
#include "content/domain/asset/locale_data.h"
#include "content/domain/asset/mission_data.h"
#include "content/domain/asset/music_data.h"
#include "content/domain/asset/radadudir_data.h"
#include "content/domain/asset/raduv_data.h"
#include "content/domain/asset/rank_data.h"
#include "content/domain/asset/resource_data.h"
#include "content/domain/asset/shop_data.h"
#include "content/domain/asset/stage_data.h"
#include "content/domain/asset/word_filter_data.h"
#include "core/data/model.h"
#include "runtime/exception.h"
#include "runtime/format.h"
#include "runtime/json/json.h"
#include "runtime/text/strings.h"
#include "runtime/type_name.h"

namespace Program::Model::Service {

namespace {

using namespace Domain::Asset;

/// Marks a sheet without which the game cannot be played.
constexpr bool Required = true;

template <class Row>
SheetKind Kind(std::string alias, bool required = false) {
    // The sheet's name comes from the C++ type, so renaming a row class also changes what Find and
    // FindLower match.
    std::string name = ShortTypeName(typeid(Row));
    // Lowered here, while the name still holds its text, because the initializer below moves it
    // away.
    std::string lowerName = ToLower(name);
    return {
        .alias = std::move(alias),
        .name = std::move(name),
        .lowerName = std::move(lowerName),
        .rowType = typeid(Row),
        .create = [] { return Ref<SheetRow>(MakeRef<Row>()); },
        .openStore =
            [](const SheetRows& rows) {
                List<Ref<Row>> typed;
                // The cast relies on the rows having been made by this same kind's create. Their
                // order is kept.
                for (const Ref<SheetRow>& row : rows) typed.Add(row.As<Row>());
                // The store is keyed by each row's code, widened to 64 bits.
                MVC::Model<int64_t, Row>::Open([](const Ref<Row>& row) { return row->code; }, typed);
            },
        .required = required,
    };
}

/// The game's sheets, in the order in which a start reads them. Those that are required are the ones without which a
/// new player cannot reach the first song (the songs' folders, the songs, the chapters and stages, the clothes that she
/// starts in) and those that the lobby and the shop open on (cells, items, shop items). The texts and the common
/// configuration ship with the game, so neither is required from the lists.
std::vector<SheetKind> GameKinds() {
    // SetRequired pairs a fresh copy of this list with the registry by index, so each call has to
    // give the same kinds in the same order.
    return {
        Kind<GameConfigData>("cfg.comm"),
        Kind<ChannelConfigData>("cfg.ch"),
        Kind<LocaleData>("loc.ko-KR"),
        Kind<FolderData>("fd", Required),
        Kind<ClothesData>("cl", Required),
        Kind<BuffData>("bf"),
        Kind<ArtistIconData>("atic"),
        Kind<ArtistData>("atst"),
        Kind<MusicData>("mu", Required),
        Kind<RaduvModeData>("smm"),
        Kind<RaduvRewardData>("smr"),
        Kind<RaduvModeBalanceData>("smmb"),
        Kind<RaduvNoteTypeBalanceData>("smntb"),
        Kind<BonusMissionData>("bm"),
        Kind<AutobalanceData>("ab"),
        Kind<ChapterData>("st.chap", Required),
        Kind<StageData>("st.s", Required),
        Kind<TrophyRewardData>("tr"),
        Kind<GimmickData>("gm"),
        Kind<GimmickGroupData>("gmg"),
        Kind<SkillData>("sk"),
        Kind<CellData>("ce", Required),
        Kind<CellStatData>("ce.st"),
        Kind<CellUpgradeData>("ce.up"),
        Kind<CellFusionPointData>("cf.p"),
        Kind<CellFusionGaugeData>("cf.g"),
        Kind<CellFusionBoxData>("cf.b"),
        Kind<ParcelBoxData>("pb"),
        Kind<ItemData>("itm", Required),
        Kind<ImageData>("img"),
        Kind<UIImageData>("uii"),
        Kind<RankModeBalanceData>("rmb"),
        Kind<RankModeData>("rm"),
        Kind<RankModeRewardData>("rr"),
        Kind<RankModeGradeRewardData>("rgr"),
        Kind<GhostUserData>("gud"),
        Kind<CommunityRankRewardData>("crr"),
        Kind<RadadudirData>("rds"),
        Kind<RadadudirRewardData>("rdr"),
        Kind<RadadudirBalanceData>("rdb"),
        Kind<ShopItemData>("shi", Required),
        Kind<ShopCashData>("shc"),
        Kind<ShopClothesData>("shct"),
        Kind<DailyItemData>("dyd"),
        Kind<SubscriptionData>("sub"),
        Kind<EventBoxData>("eb"),
        Kind<AttendanceData>("atd"),
        Kind<BadgeData>("bdg"),
        Kind<CommunityActRewardData>("car"),
        Kind<BadWordData>("bw"),
        Kind<BadChatWordData>("bcw"),
        Kind<BubbleData>("bb"),
        Kind<AchieveMissionData>("am"),
        Kind<MelodyFilezData>("mfz"),
        Kind<CreditsPositionData>("cpd"),
        Kind<CreditsMemberData>("cmd"),
        Kind<EmojiData>("emd"),
        Kind<InviteData>("inv"),
    };
}

std::vector<SheetKind>& Registry() {
    // Allocated once and never freed, so the pointers that Find and FindLower return stay valid
    // until the process ends, even while other statics are destroyed.
    static std::vector<SheetKind>& all = *new std::vector<SheetKind>(GameKinds());
    return all;
}

}

const std::vector<SheetKind>& SheetKind::All() { return Registry(); }

// A given list replaces the whole set of required sheets and does not add to it: one name leaves
// just that sheet required, and an empty list leaves none. Without a list, the flags of GameKinds
// come back.
void SheetKind::SetRequired(std::optional<std::vector<std::string>> lowerNames) {
    const std::vector<SheetKind> game = GameKinds();
    if (lowerNames) {
        for (const std::string& name : *lowerNames) {
            // All names are checked before the first flag changes, so an unknown one throws and
            // leaves the registry as it was.
            if (!FindLower(name)) throw ArgumentException("No sheet is called " + name);
        }
    }
    for (size_t index = 0; index < game.size(); ++index) {
        // Written in place, so a pointer obtained earlier from Find sees the new flag.
        SheetKind& kind = Registry()[index];
        kind.required =
            lowerNames ? std::ranges::find(*lowerNames, kind.lowerName) != lowerNames->end() : game[index].required;
    }
}

const SheetKind* SheetKind::Find(std::string_view name) {
    for (const SheetKind& kind : All()) {
        if (kind.name == name) return &kind;
    }
    return nullptr;
}

const SheetKind* SheetKind::FindLower(std::string_view lowerName) {
    for (const SheetKind& kind : All()) {
        // The argument is compared as it stands, so the caller has to pass it in lower case
        // already.
        if (kind.lowerName == lowerName) return &kind;
    }
    return nullptr;
}

// Gives one new row for each object in the array, in the array's order. An empty array gives no
// rows.
SheetRows SheetKind::Read(const Json& array, JsonNaming naming) const {
    if (!array.IsArray()) array.ThrowMismatch("an array of rows");
    SheetRows rows;
    for (int index = 0; index < array.Count(); ++index) {
        const Json& item = array[index];
        // Nulls are skipped, so a row's place in the result can be lower than its index in the
        // sheet: of [a, null, b], b becomes row 1, while an error in it names index 2.
        if (item.IsNull()) continue;
        if (!item.IsObject()) item.ThrowMismatch(Format("a row at {0}", index));
        Ref<SheetRow> row = create();
        try {
            row->ReadJson(item, naming);
        } catch (const JsonException& failure) {
            // Passes on the array index, so that the error tells which row of the sheet could not
            // be read.
            RuntimeDetail::RethrowWithin(std::to_string(index), failure);
        }
        rows.Add(std::move(row));
    }
    return rows;
}

}
