#include "app/content_open_table.h"

#include <array>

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
#include "content/domain/asset/mission_data.h"
#include "content/domain/asset/music_data.h"
#include "content/domain/asset/radadudir_data.h"
#include "content/domain/asset/raduv_data.h"
#include "content/domain/asset/rank_data.h"
#include "content/domain/asset/resource_data.h"
#include "content/domain/asset/shop_data.h"
#include "content/domain/asset/stage_data.h"
#include "content/domain/asset/word_filter_data.h"
#include "content/domain/code/config_code.h"
#include "content/images/folder.h"
#include "content/images/image_resource.h"
#include "content/images/ui_image.h"
#include "content/services/config.h"
#include "content/services/locale.h"
#include "core/app/app_impl.h"
#include "core/data/model.h"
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
#include "features/ranking/model/rank.h"
#include "features/ranking/model/rank_reward.h"
#include "features/ranking/model/rank_session.h"
#include "features/ranking/model/rank_statistics.h"
#include "features/season/model/radadudir.h"
#include "features/season/model/raduv.h"
#include "features/season/model/raduv_balance.h"
#include "features/season/model/raduv_music_rank_item.h"
#include "features/season/model/raduv_user_rank_item.h"
#include "features/shop/model/shop_catalogue.h"
#include "features/shop/model/store.h"
#include "features/shop/model/subscription.h"
#include "features/stage/model/artist.h"
#include "features/stage/model/chapter.h"
#include "features/stage/model/chapter_item.h"
#include "features/stage/model/credits.h"
#include "features/stage/model/map_item.h"
#include "features/stage/model/music.h"
#include "features/stage/model/play_rules.h"
#include "features/stage/model/stage.h"
#include "features/stage/model/trophy_reward.h"
#include "features/title_lobby/model/messenger.h"
#include "net/net_time.h"
#include "play/rules/skill.h"
#include "view/overlays/loading_indicator.h"

namespace Program {

using namespace Model::Service;
using Implement::ContentsManager;
using Implement::ServiceOpening;
namespace ConfigCode = Model::Domain::Code::ConfigCode;
namespace Sheets = Model::Domain::Asset;

namespace {

template <class Service>
void Open() {
    Service::Open();
}

/// The rows of the sheets that a service builds from.
template <class... Rows>
int RowsOf() {
    return (MVC::Model<int64_t, Rows>::Count() + ...);
}

constexpr auto Openings = std::to_array<ServiceOpening>({
    {"Folder", Open<Content::Folder>, RowsOf<Sheets::FolderData>},
    {"Config", Open<Content::Config>, RowsOf<Sheets::GameConfigData>},
    {"TimeOffset", ContentsManager::ApplyTimeOffset},
    {"Locale", Open<Content::Locale>},
    {"ClientVersion", ContentsManager::CheckClientVersion},
    {"DailyRefresher", Open<Content::DailyRefresher>},
    {"Account", Open<Content::Account>},
    {"TicketCharger", Open<Content::TicketCharger>},
    {"ArtistIcon", Open<Content::ArtistIcon>, RowsOf<Sheets::ArtistIconData>},
    {"Artist", Open<Content::Artist>, RowsOf<Sheets::ArtistData>},
    {"Music", Open<Content::Music>, RowsOf<Sheets::MusicData>},
    {"BonusMission", Open<Content::BonusMission>, RowsOf<Sheets::BonusMissionData>},
    {"Autobalance", Open<Content::Autobalance>, RowsOf<Sheets::AutobalanceData>},
    {"ImageResource", Open<Content::ImageResource>, RowsOf<Sheets::ImageData>},
    {"UIImage", Open<Content::UIImage>, RowsOf<Sheets::UIImageData>},
    {"Gimmick", Open<Content::Gimmick>, RowsOf<Sheets::GimmickData>},
    {"GimmickGroup", Open<Content::GimmickGroup>, RowsOf<Sheets::GimmickGroupData>},
    {"Chapter", Open<Content::Chapter>, RowsOf<Sheets::ChapterData>},
    {"Stage", Open<Content::Stage>, RowsOf<Sheets::StageData>},
    {"CellStat", Open<Content::CellStat>, RowsOf<Sheets::CellStatData>},
    {"CellUpgrade", Open<Content::CellUpgrade>, RowsOf<Sheets::CellUpgradeData>},
    {"Skill", Open<Content::Skill>, RowsOf<Sheets::SkillData>},
    {"Cell", Open<Content::Cell>, RowsOf<Sheets::CellData>},
    {"StageItem", Open<Content::StageItem>},
    {"MapItem", Open<Content::MapItem>},
    {"ChapterItem", Open<Content::ChapterItem>},
    {"CellItem", Open<Content::CellItem>, RowsOf<Sheets::CellData>},
    {"CellDeck", Open<Content::CellDeck>},
    {"CellFusionBox", Open<Content::CellFusionBox>, RowsOf<Sheets::CellFusionBoxData>},
    {"CellFusionPoint", Open<Content::CellFusionPoint>, RowsOf<Sheets::CellFusionPointData>},
    {"CellFusionGauge", Open<Content::CellFusionGauge>, RowsOf<Sheets::CellFusionGaugeData>},
    {"CellFusion", Open<Content::CellFusion>},
    {"ParcelBox", Open<Content::ParcelBox>, RowsOf<Sheets::ParcelBoxData>},
    {"ParcelBoxItem", Open<Content::ParcelBoxItem>},
    {"ParcelBoxSlot", Open<Content::ParcelBoxSlot>},
    {"Buff", Open<Content::Buff>, RowsOf<Sheets::BuffData>},
    {"BuffItem", Open<Content::BuffItem>},
    {"Clothes", Open<Content::Clothes>, RowsOf<Sheets::ClothesData>},
    {"ClothesItem", Open<Content::ClothesItem>, RowsOf<Sheets::ClothesData>},
    {"ClothesSlot", Open<Content::ClothesSlot>},
    {"Item", Open<Content::Item>, RowsOf<Sheets::ItemData>},
    {"Raduv", Open<Content::Raduv>, RowsOf<Sheets::RaduvModeData>},
    {"RaduvReward", Open<Content::RaduvReward>, RowsOf<Sheets::RaduvRewardData>},
    {"RaduvModeBalance", Open<Content::RaduvModeBalance>, RowsOf<Sheets::RaduvModeBalanceData>},
    {"RaduvNoteTypeBalance", Open<Content::RaduvNoteTypeBalance>, RowsOf<Sheets::RaduvNoteTypeBalanceData>},
    {"RaduvUserRankItem", Open<Content::RaduvUserRankItem>},
    {"RaduvMusicRankItem", Open<Content::RaduvMusicRankItem>},
    {"RaduvNoteTypeBalance", Open<Content::RaduvNoteTypeBalance>,
     RowsOf<Sheets::RaduvNoteTypeBalanceData>}, // the second open rebuilds the same table
    {"TrophyReward", Open<Content::TrophyReward>, RowsOf<Sheets::TrophyRewardData>},
    {"ShopItem", Open<Content::ShopItem>, RowsOf<Sheets::ShopItemData>},
    {"ShopCash", Open<Content::ShopCash>, RowsOf<Sheets::ShopCashData>},
    {"ShopClothes", Open<Content::ShopClothes>, RowsOf<Sheets::ShopClothesData>},
    {"DailySlot", Open<Content::DailySlot>, RowsOf<Sheets::DailyItemData>},
    {"DailySlotItem", Open<Content::DailySlotItem>},
    {"Subscription", Open<Content::Subscription>, RowsOf<Sheets::SubscriptionData>},
    {"Store", Open<Content::Store>},
    {"EventBox", Open<Content::EventBox>, RowsOf<Sheets::EventBoxData>},
    {"Attendance", Open<Content::Attendance>, RowsOf<Sheets::AttendanceData>},
    {"Messenger", Open<Content::Messenger>},
    {"ObtainingItem", Open<Content::ObtainingItem>},
    {"RankModeBalance", Open<Content::RankModeBalance>, RowsOf<Sheets::RankModeBalanceData>},
    {"RankMode", Open<Content::RankMode>, RowsOf<Sheets::RankModeData>},
    {"RankModeReward", Open<Content::RankModeReward>, RowsOf<Sheets::RankModeRewardData>},
    {"RankModeGradeReward", Open<Content::RankModeGradeReward>, RowsOf<Sheets::RankModeGradeRewardData>},
    {"Rank", Open<Content::Rank>},
    {"RankStatistics", Open<Content::RankStatistics>},
    {"RankCellTrend", Open<Content::RankCellTrend>},
    {"RankSession", Open<Content::RankSession>},
    {"GhostUser", Open<Content::GhostUser>, RowsOf<Sheets::GhostUserData>},
    {"CommunityRankReward", Open<Content::CommunityRankReward>, RowsOf<Sheets::CommunityRankRewardData>},
    {"RadadudirSeason", Open<Content::RadadudirSeason>, RowsOf<Sheets::RadadudirData>},
    {"RadadudirReward", Open<Content::RadadudirReward>, RowsOf<Sheets::RadadudirRewardData>},
    {"RadadudirStatistics", Open<Content::RadadudirStatistics>},
    {"RadadudirBalance", Open<Content::RadadudirBalance>, RowsOf<Sheets::RadadudirBalanceData>},
    {"Radadudir", Open<Content::Radadudir>},
    {"Badge", Open<Content::Badge>, RowsOf<Sheets::BadgeData>},
    {"UserItem", Open<Content::UserItem>},
    {"CommunityStatistics", Open<Content::CommunityStatistics>},
    {"CommunityActReward", Open<Content::CommunityActReward>, RowsOf<Sheets::CommunityActRewardData>},
    {"CommunityItem", Open<Content::CommunityItem>},
    {"BadWord", Open<Content::BadWord>, RowsOf<Sheets::BadChatWordData, Sheets::BadWordData>},
    {"Bubble", Open<Content::Bubble>, RowsOf<Sheets::BubbleData>},
    {"AchieveMission", Open<Content::AchieveMission>, RowsOf<Sheets::AchieveMissionData>},
    {"Coupon", Open<Content::Coupon>},
    {"Credits", Open<Content::Credits>, RowsOf<Sheets::CreditsMemberData, Sheets::CreditsPositionData>},
    {"Emoji", Open<Content::Emoji>, RowsOf<Sheets::EmojiData>},
    {"Invite", Open<Content::Invite>, RowsOf<Sheets::InviteData>},
});

void ApplyTimings() {
    using Content::Config;
    if (Implement::AppImpl::IsOpened()) {
        Implement::AppImpl::SetBackgroundTimeThresholds(
            static_cast<float>(Config::GetInteger(ConfigCode::GAME_RESET_TIME, 20, true)));
    }
    // The server clock opens with the network check, which tests of the content may leave closed.
    if (!Core::NetTime::IsOpened()) return;
    Core::NetTime::SetSyncThresholds(
        static_cast<float>(Config::GetDouble(ConfigCode::AUTO_TIMESYNC_THRESHOLDS, 2.0, true)));
    // A clock that is set already asks nothing, so it counts as done too.
    View::LoadingIndicator::On([] {
        using Core::NetTime;
        return !NetTime::IsOpened() || NetTime::IsCallAutosync() || (NetTime::IsSynced() && !NetTime::IsDirty());
    });
    Core::NetTime::SetEnableAutosync(true);
}

constexpr auto PostOpenings = std::to_array<ServiceOpening>({
    {"PostContents", ApplyTimings},
});

}

std::span<const ServiceOpening> ContentOpenTable() { return Openings; }

std::span<const ServiceOpening> PostContentOpenTable() { return PostOpenings; }

}
