/*
 * Lays down the order in which the content services open and the step that follows the loading.
 * The main table pairs each name with a function, mostly a service's own static Open, and the
 * contents manager receives it as a span, as it does the second table. That second table holds
 * ApplyTimings, which reads the config and so depends on the Config row of the first having run.
 * From the config values it sets the app's background threshold and the sync of the server clock.
 */
#include "app/content_open_table.h"

#include <array>

#include "content/domain/code/config_code.h"
#include "content/images/folder.h"
#include "content/images/image_resource.h"
#include "content/images/ui_image.h"
#include "content/services/config.h"
#include "content/services/locale.h"
#include "core/app/app_impl.h"
#include "features/cells/model/cell_deck.h"
#include "features/cells/model/cell_fusion.h"
#include "features/cells/model/cell_stat.h"
#include "features/cells/model/cell_upgrade.h"
#include "features/community/model/bad_word.h"
#include "features/community/model/community_act_reward.h"
#include "features/community/model/community_service.h"
#include "features/community/model/community_statistics.h"
#include "features/dressroom/model/bubble.h"
#include "features/dressroom/model/clothes.h"
#include "features/dressroom/model/clothes_item.h"
#include "features/dressroom/model/clothes_slot.h"
#include "features/player/model/account.h"
#include "features/player/model/badges/badge.h"
#include "features/player/model/boxes/parcel_box.h"
#include "features/player/model/boxes/parcel_box_item.h"
#include "features/player/model/boxes/parcel_box_slot.h"
#include "features/player/model/buffs/buff.h"
#include "features/player/model/buffs/buff_item.h"
#include "features/player/model/coupon.h"
#include "features/player/model/daily/attendance.h"
#include "features/player/model/daily/daily_refresher.h"
#include "features/player/model/daily/daily_slot.h"
#include "features/player/model/events/event_box.h"
#include "features/player/model/invite.h"
#include "features/player/model/item.h"
#include "features/player/model/missions/achieve_mission.h"
#include "features/player/model/obtaining_item.h"
#include "features/player/model/ticket_charger.h"
#include "features/player/model/user_item.h"
#include "features/shop/model/shop_catalogue.h"
#include "features/ranking/model/rank.h"
#include "features/ranking/model/rank_reward.h"
#include "features/ranking/model/rank_session.h"
#include "features/season/model/radadudir.h"
#include "features/season/model/raduv.h"
#include "features/season/model/raduv_balance.h"
#include "features/season/model/raduv_music_rank_item.h"
#include "features/season/model/raduv_user_rank_item.h"
#include "features/ranking/model/rank_statistics.h"
#include "features/shop/model/store.h"
#include "features/stage/model/artist.h"
#include "features/stage/model/chapter.h"
#include "features/stage/model/chapter_item.h"
#include "features/stage/model/credits.h"
#include "features/stage/model/map_item.h"
#include "features/stage/model/music.h"
#include "features/stage/model/play_rules.h"
#include "features/stage/model/stage.h"
#include "features/stage/model/trophy_reward.h"
#include "features/shop/model/subscription.h"
#include "features/title_lobby/model/messenger.h"
#include "net/net_time.h"
#include "play/rules/skill.h"
#include "view/overlays/loading_indicator.h"

namespace Program {

using namespace Model::Service;
using Implement::ContentsManager;
using Implement::ServiceOpening;
namespace ConfigCode = Model::Domain::Code::ConfigCode;

namespace {

// Turns a service's static Open into a plain function without arguments or result, so that
// services fit one row type even where their own Open returns something or has default arguments.
// A new service needs its header above and its row below, but no wrapper of its own.
template <class Service>
void Open() {
    Service::Open();
}

// The row order is the opening order, and a service may read the ones above it, so a row can move
// only as far as its Open allows. Config stands second and Locale fourth, with the time offset
// applied between them and the client version checked right after. Two rows, TimeOffset and
// ClientVersion, run a step of the contents manager instead of opening a service. A name is no
// unique key, since RaduvNoteTypeBalance stands twice. The array takes its length from the rows,
// so adding one needs no count.
constexpr auto Openings = std::to_array<ServiceOpening>({
    {"Folder", Open<Content::Folder>},
    {"Config", Open<Content::Config>},
    {"TimeOffset", ContentsManager::ApplyTimeOffset},
    {"Locale", Open<Content::Locale>},
    {"ClientVersion", ContentsManager::CheckClientVersion},
    {"DailyRefresher", Open<Content::DailyRefresher>},
    {"Account", Open<Content::Account>},
    {"TicketCharger", Open<Content::TicketCharger>},
    {"ArtistIcon", Open<Content::ArtistIcon>},
    {"Artist", Open<Content::Artist>},
    {"Music", Open<Content::Music>},
    {"BonusMission", Open<Content::BonusMission>},
    {"Autobalance", Open<Content::Autobalance>},
    {"ImageResource", Open<Content::ImageResource>},
    {"UIImage", Open<Content::UIImage>},
    {"Gimmick", Open<Content::Gimmick>},
    {"GimmickGroup", Open<Content::GimmickGroup>},
    {"Chapter", Open<Content::Chapter>},
    {"Stage", Open<Content::Stage>},
    {"CellStat", Open<Content::CellStat>},
    {"CellUpgrade", Open<Content::CellUpgrade>},
    {"Skill", Open<Content::Skill>},
    {"Cell", Open<Content::Cell>},
    {"StageItem", Open<Content::StageItem>},
    {"MapItem", Open<Content::MapItem>},
    {"ChapterItem", Open<Content::ChapterItem>},
    {"CellItem", Open<Content::CellItem>},
    {"CellDeck", Open<Content::CellDeck>},
    {"CellFusionBox", Open<Content::CellFusionBox>},
    {"CellFusionPoint", Open<Content::CellFusionPoint>},
    {"CellFusionGauge", Open<Content::CellFusionGauge>},
    {"CellFusion", Open<Content::CellFusion>},
    {"ParcelBox", Open<Content::ParcelBox>},
    {"ParcelBoxItem", Open<Content::ParcelBoxItem>},
    {"ParcelBoxSlot", Open<Content::ParcelBoxSlot>},
    {"Buff", Open<Content::Buff>},
    {"BuffItem", Open<Content::BuffItem>},
    {"Clothes", Open<Content::Clothes>},
    {"ClothesItem", Open<Content::ClothesItem>},
    {"ClothesSlot", Open<Content::ClothesSlot>},
    {"Item", Open<Content::Item>},
    {"Raduv", Open<Content::Raduv>},
    {"RaduvReward", Open<Content::RaduvReward>},
    {"RaduvModeBalance", Open<Content::RaduvModeBalance>},
    {"RaduvNoteTypeBalance", Open<Content::RaduvNoteTypeBalance>},
    {"RaduvUserRankItem", Open<Content::RaduvUserRankItem>},
    {"RaduvMusicRankItem", Open<Content::RaduvMusicRankItem>},
    {"RaduvNoteTypeBalance", Open<Content::RaduvNoteTypeBalance>}, // the second open rebuilds the same table
    {"TrophyReward", Open<Content::TrophyReward>},
    {"ShopItem", Open<Content::ShopItem>},
    {"ShopCash", Open<Content::ShopCash>},
    {"ShopClothes", Open<Content::ShopClothes>},
    {"DailySlot", Open<Content::DailySlot>},
    {"DailySlotItem", Open<Content::DailySlotItem>},
    {"Subscription", Open<Content::Subscription>},
    {"Store", Open<Content::Store>},
    {"EventBox", Open<Content::EventBox>},
    {"Attendance", Open<Content::Attendance>},
    {"Messenger", Open<Content::Messenger>},
    {"ObtainingItem", Open<Content::ObtainingItem>},
    {"RankModeBalance", Open<Content::RankModeBalance>},
    {"RankMode", Open<Content::RankMode>},
    {"RankModeReward", Open<Content::RankModeReward>},
    {"RankModeGradeReward", Open<Content::RankModeGradeReward>},
    {"Rank", Open<Content::Rank>},
    {"RankStatistics", Open<Content::RankStatistics>},
    {"RankCellTrend", Open<Content::RankCellTrend>},
    {"RankSession", Open<Content::RankSession>},
    {"GhostUser", Open<Content::GhostUser>},
    {"CommunityRankReward", Open<Content::CommunityRankReward>},
    {"RadadudirSeason", Open<Content::RadadudirSeason>},
    {"RadadudirReward", Open<Content::RadadudirReward>},
    {"RadadudirStatistics", Open<Content::RadadudirStatistics>},
    {"RadadudirBalance", Open<Content::RadadudirBalance>},
    {"Radadudir", Open<Content::Radadudir>},
    {"Badge", Open<Content::Badge>},
    {"UserItem", Open<Content::UserItem>},
    {"CommunityStatistics", Open<Content::CommunityStatistics>},
    {"CommunityActReward", Open<Content::CommunityActReward>},
    {"CommunityItem", Open<Content::CommunityItem>},
    {"BadWord", Open<Content::BadWord>},
    {"Bubble", Open<Content::Bubble>},
    {"AchieveMission", Open<Content::AchieveMission>},
    {"Coupon", Open<Content::Coupon>},
    {"Credits", Open<Content::Credits>},
    {"Emoji", Open<Content::Emoji>},
    {"Invite", Open<Content::Invite>},
});

// Runs from the post-opening table, when Config can be read. The app and the server clock are each
// asked first whether they are open, so a run without either still gets through: with the app
// closed only the clock is set, and with the clock closed the function ends after the app's part.
void ApplyTimings() {
    using Content::Config;
    if (Implement::AppImpl::IsOpened()) {
        Implement::AppImpl::SetBackgroundTimeThresholds(
            static_cast<float>(Config::GetInteger(ConfigCode::GAME_RESET_TIME, 20, true)));
    }
    // The server clock opens with the network check, which tests of the content may leave closed.
    if (!Core::NetTime::IsOpened()) return;
    // The threshold and the loading indicator are set up before autosync is switched on below, so
    // a sync started by that switch already finds both in place.
    Core::NetTime::SetSyncThresholds(
        static_cast<float>(Config::GetDouble(ConfigCode::AUTO_TIMESYNC_THRESHOLDS, 2.0, true)));
    // A clock that is set already asks nothing, so it counts as done too.
    View::LoadingIndicator::On([] {
        using Core::NetTime;
        // True ends the wait. The state is read anew at each call, so the wait also ends when the
        // clock has been closed in the meantime. A clock that is open and synced but dirty, with
        // IsCallAutosync still false, gives false || false || (true && false), so the wait goes
        // on.
        return !NetTime::IsOpened() || NetTime::IsCallAutosync() || (NetTime::IsSynced() && !NetTime::IsDirty());
    });
    Core::NetTime::SetEnableAutosync(true);
}

// The rows have the same type as in the main table. ApplyTimings is already a plain function and
// needs no Open wrapper. A step that needs the content files loaded belongs here, not in the main
// table.
constexpr auto PostOpenings = std::to_array<ServiceOpening>({
    {"PostContents", ApplyTimings},
});

}

// The span points into a constexpr array of static lifetime, so nothing is copied and the caller
// may keep it for the whole run. CoreServices hands it to the contents manager before AppImpl
// opens.
std::span<const ServiceOpening> ContentOpenTable() { return Openings; }

// Likewise a view of static rows; it is handed over separately because the two tables run at
// different moments.
std::span<const ServiceOpening> PostContentOpenTable() { return PostOpenings; }

}
