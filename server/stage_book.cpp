#include "server/stage_book.h"

#include "content/domain/asset/config_data.h"
#include "content/domain/asset/gimmick_data.h"
#include "content/domain/asset/item_data.h"
#include "content/domain/code/config_code.h"
#include "content/pipeline/sheet_file.h"
#include "core/app/build_settings.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/system/file.h"

namespace Program::Server {

namespace {

using namespace Model::Domain::Asset;
namespace ConfigCode = Model::Domain::Code::ConfigCode;
namespace MissionRule = Model::Service::Content::MissionRule;
namespace fs = std::filesystem;

/// The rows of a common sheet as the client downloads them: its version from the bundle's list, then the file.
template <class Row>
List<Ref<Row>> ReadSheet(const fs::path& contentFolder, const std::string& lowerName) {
    const std::optional<std::string> list = File::TryReadAll(contentFolder / "bundle/common.json");
    if (!list) return {};
    try {
        const Json versions = Json::Parse(*list);
        if (!versions.Has(lowerName)) return {};
        const auto version = versions[lowerName].As<int32_t>();
        const std::optional<std::string> content =
            File::TryReadAll(contentFolder / Format("data/client/common/{0}/{1}.json", version, lowerName));
        if (!content) return {};
        const std::string& key = Model::Service::BuildSettings::Current().SheetKey();
        return Json::Parse(Model::Service::SheetFile::Decrypt(*content, key)).As<List<Ref<Row>>>();
    } catch (const std::exception& error) {
        Log::Warning(Format("STAND-IN: the sheet {0} cannot be read, so it is left out: {1}", lowerName, error.what()));
        return {};
    }
}

template <class Row>
OrderedMap<int64_t, Ref<Row>> ByCode(const List<Ref<Row>>& rows) {
    OrderedMap<int64_t, Ref<Row>> map;
    for (const Ref<Row>& row : rows) {
        if (row) map.TryAdd(row->code, row);
    }
    return map;
}

int32_t ConfigInteger(const List<Ref<GameConfigData>>& config, int64_t code, int32_t fallback) {
    for (const Ref<GameConfigData>& row : config) {
        if (row && row->code == code && row->integerValue) return *row->integerValue;
    }
    return fallback;
}

List<Ref<GameConfigData>> ReadConfig(const fs::path& contentFolder) {
    const std::optional<std::string> text = File::TryReadAll(contentFolder / "builtin/Data/Config.Comm.json");
    if (!text) return {};
    try {
        return Json::Parse(*text).As<List<Ref<GameConfigData>>>();
    } catch (const JsonException&) {
        return {};
    }
}

/// What the gold gimmicks of a group can give at most: each gives its amount as often as it may appear.
int32_t GimmickGoldCap(const Ref<GimmickGroupData>& group, const OrderedMap<int64_t, Ref<GimmickData>>& gimmicks) {
    if (!group) return 0;
    double cap = 0;
    for (const auto& code : {group->earlyGimmick1, group->earlyGimmick2, group->earlyGimmick3, group->laterGimmick1,
                             group->laterGimmick2, group->laterGimmick3}) {
        const Ref<GimmickData> gimmick = code ? gimmicks.GetOrDefault(*code) : nullptr;
        if (gimmick && gimmick->type == Model::Domain::Type::GimmickType::Gold) {
            cap += gimmick->increaseValue * std::max(gimmick->maxCount, 0);
        }
    }
    return static_cast<int32_t>(std::min(cap, 1e9));
}

}

std::shared_ptr<const StageBook> StageBook::Read(const fs::path& contentFolder) {
    auto book = std::make_shared<StageBook>();
    if (contentFolder.empty()) return book;
    for (const Ref<ChapterData>& chapter : ReadSheet<ChapterData>(contentFolder, "chapterdata")) {
        if (chapter && book->chapters.TryAdd(chapter->code, chapter)) book->chaptersInOrder.Add(chapter);
    }
    book->chaptersInOrder.Sort(
        [](const Ref<ChapterData>& left, const Ref<ChapterData>& right) { return left->chapterIndex < right->chapterIndex; });
    const auto missions = ByCode(ReadSheet<BonusMissionData>(contentFolder, "bonusmissiondata"));
    const auto gimmicks = ByCode(ReadSheet<GimmickData>(contentFolder, "gimmickdata"));
    const auto groups = ByCode(ReadSheet<GimmickGroupData>(contentFolder, "gimmickgroupdata"));
    for (const Ref<StageData>& row : ReadSheet<StageData>(contentFolder, "stagedata")) {
        if (!row || book->stages.ContainsKey(row->code)) continue;
        Stage stage{.row = row};
        if (const Ref<ChapterData> chapter = book->FindChapter(row->chapterId)) stage.chapterNumber = chapter->chapterIndex;
        for (const int32_t code : {row->bonusMission1, row->bonusMission2, row->bonusMission3}) {
            if (code <= 0) continue;
            // As in the game, a mission that the sheet lacks takes no place in the stage's list.
            const Ref<BonusMissionData> mission = missions.GetOrDefault(code);
            if (!mission) continue;
            const List<MissionRule::Item> items = MissionRule::Parse(mission->conditionText);
            stage.missions.Add(items.IsEmpty() ? Mission() : Mission(items[0]));
        }
        stage.gimmickGoldCap = GimmickGoldCap(groups.GetOrDefault(row->useGimmick), gimmicks);
        book->stages.Add(row->code, std::move(stage));
    }
    book->trophyRewards = ReadSheet<TrophyRewardData>(contentFolder, "trophyrewarddata");
    for (const Ref<ItemData>& item : ReadSheet<ItemData>(contentFolder, "itemdata")) {
        using Model::Domain::Type::ItemType;
        if (!item) continue;
        if (item->type == ItemType::Gold && !book->goldItem) book->goldItem = item->code;
        if (item->type == ItemType::Cash && !book->cashItem) book->cashItem = item->code;
        if (item->type == ItemType::Ticket && !book->ticketItem) book->ticketItem = item->code;
    }
    const List<Ref<GameConfigData>> config = ReadConfig(contentFolder);
    book->clearGold[0] = ConfigInteger(config, ConfigCode::STAGE_EASY_CLEAR_GOLD_REWARD, 0);
    book->clearGold[1] = ConfigInteger(config, ConfigCode::STAGE_NORMAL_CLEAR_GOLD_REWARD, 0);
    book->clearGold[2] = ConfigInteger(config, ConfigCode::STAGE_HARD_CLEAR_GOLD_REWARD, 0);
    book->reviveCash = ConfigInteger(config, ConfigCode::STAGE_CONTINUE_JEWEL_PRICE, 0);
    return book;
}

const StageBook::Stage* StageBook::FindStage(int64_t code) const {
    const auto* found = stages.Find(code);
    return found;
}

List<const StageBook::Stage*> StageBook::MapStages(int64_t chapterId, int32_t difficult) const {
    List<const Stage*> found;
    for (const auto& [code, stage] : stages) {
        if (stage.row->chapterId == chapterId && static_cast<int32_t>(stage.row->stageDifficult) == difficult) {
            found.Add(&stage);
        }
    }
    found.Sort([](const Stage* left, const Stage* right) { return left->row->index < right->row->index; });
    return found;
}

int32_t StageBook::ClearGold(int32_t difficult) const {
    return difficult >= 0 && difficult < 3 ? clearGold[difficult] : 0;
}

}
