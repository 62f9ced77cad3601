/*
 * Brings up the content models for tests. The sheets are read, decrypted and parsed into their row
 * stores first, and the services that work on those rows open after them. Closing goes through the
 * services in reverse. Since they are opened and closed by static calls, their state is shared by
 * the whole process, and each opening needs its closing before the next one.
 */
#include "tests/features/stage/stage_content.h"

#include "content/images/folder.h"
#include "content/pipeline/contents_manager.h"
#include "content/pipeline/sheet_kind.h"
#include "content/services/config.h"
#include "content/services/locale.h"
#include "core/data/model.h"
#include "features/cells/model/cell.h"
#include "features/cells/model/cell_stat.h"
#include "features/cells/model/cell_upgrade.h"
#include "features/player/model/item.h"
#include "play/rules/skill.h"
#include "features/stage/model/artist.h"
#include "features/stage/model/chapter.h"
#include "features/stage/model/chapter_item.h"
#include "features/stage/model/credits.h"
#include "features/stage/model/map_item.h"
#include "features/stage/model/music.h"
#include "features/stage/model/stage.h"
#include "features/stage/model/trophy_reward.h"
#include "runtime/format.h"
#include "runtime/system/file.h"

namespace Program::Model::Service::Content {

void OpenStageContent(const std::filesystem::path& content) {
    Locale::Open();
    const Json versions = Json::Parse(File::ReadAllText(content / "bundle/common.json"));
    for (const Json::Member& sheet : versions.Members()) {
        const SheetKind* kind = SheetKind::FindLower(sheet.key);
        // The versions may name a sheet that has no store; it is passed over without an error.
        if (!kind) continue;
        // The version is a folder of the path: a sheet x of version 3 is read from
        // data/client/common/3/x.json.
        const std::string file =
            File::ReadAllText(content / Format("data/client/common/{0}/{1}.json", sheet.value.As<int32_t>(), sheet.key));
        const SheetRows rows = kind->Read(Json::Parse(Implement::ContentsManager::DecryptSheetString(file)));
        kind->openStore(rows);
        // The texts also go to Locale for the current language, which is why Locale opens before
        // this loop.
        if (kind->name == "LocaleData") Implement::ContentsManager::DoParseLocale(Locale::LangaugeTag(), rows);
    }
    Folder::Open();
    Config::Open();
    BonusMission::Open();
    Autobalance::Open();
    Gimmick::Open();
    GimmickGroup::Open();
    ArtistIcon::Open();
    Artist::Open();
    Music::Open();
    Chapter::Open();
    Stage::Open();
    CellStat::Open();
    CellUpgrade::Open();
    Skill::Open();
    Cell::Open();
    StageItem::Open();
    MapItem::Open();
    ChapterItem::Open();
    Item::Open();
    TrophyReward::Open();
    Credits::Open();
}

void ReopenStageProgress() {
    // Closes from the chapter down to the stage and opens the other way round, while the sheets
    // and the other services stay open.
    ChapterItem::Close();
    MapItem::Close();
    StageItem::Close();
    StageItem::Open();
    MapItem::Open();
    ChapterItem::Open();
}

void CloseStageContent() {
    Credits::Close();
    TrophyReward::Close();
    Item::Close();
    ChapterItem::Close();
    MapItem::Close();
    StageItem::Close();
    Cell::Close();
    Skill::Close();
    CellUpgrade::Close();
    CellStat::Close();
    Stage::Close();
    Chapter::Close();
    Music::Close();
    Artist::Close();
    ArtistIcon::Close();
    GimmickGroup::Close();
    Gimmick::Close();
    Autobalance::Close();
    BonusMission::Close();
    Config::Close();
    Folder::Close();
    Locale::Close();
    // Comes last, when the services above have closed themselves.
    MVC::ModelDisposer::CloseAll();
}

}
