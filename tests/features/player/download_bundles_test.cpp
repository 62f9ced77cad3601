/*
 * Checks which pictures the download bundles of boxes, buffs and ranking seasons offer, and the
 * size they estimate for them. The fixture sets the content base, fills the tables and then opens
 * the controller and the services on top of them. A test looks a bundle up by name in the
 * controller, has it collect its pictures and compares the count and the total, which is the count
 * times an average size per picture. Each picture row points to folder 5, whose location becomes
 * part of the picture's address.
 */
#include "content/cdn/cdn_download_controller.h"
#include "content/domain/asset/config_data.h"
#include "content/domain/asset/resource_data.h"
#include "content/domain/code/config_code.h"
#include "content/images/folder.h"
#include "content/pipeline/asset.h"
#include "content/services/config.h"
#include "core/data/model.h"
#include "features/player/model/boxes/parcel_box.h"
#include "features/player/model/buffs/buff.h"
#include "features/ranking/model/rank_mode.h"
#include "net/net_time.h"
#include "storage/files/storage.h"
#include "tests/support/engine_test.h"

namespace Program::Model::Service::Content {
namespace {

using namespace Domain::Asset;
using CdnHelper::CdnDownloadController;
using CdnHelper::ICdnDownloadContentsBundle;
namespace ConfigCode = Domain::Code::ConfigCode;

// Opens a table keyed by its rows' code. Row has to be named when the rows are given in braces,
// since it cannot be deduced from them; a List variable needs no such help.
template <class Row>
void OpenRows(const List<Ref<Row>>& rows) {
    MVC::Model<int64_t, Row>::Open([](const Ref<Row>& row) { return row->code; }, rows);
}

/// The box, buff and season tables, a row or two with a picture and one without, and the box pictures' average
/// size configured.
class DownloadBundlesTest : public EngineTest {
protected:
    DownloadBundlesTest() {
        STORAGE::Storage::Open();
        Core::NetTime::Open();
        Asset::SetContentBase("https://cdn.test");
        const auto folder = MakeRef<FolderData>();
        folder->code = 5;
        folder->location = "/pictures/";
        OpenRows<FolderData>({folder});
        // The only size configured here. The averages of 10 for buffs and 132 for seasons expected
        // below therefore hold without a config row.
        const auto boxSize = MakeRef<GameConfigData>();
        boxSize->code = ConfigCode::CDN_CHECK_STORAGE_PARCELBOX;
        boxSize->dobuleValue = 50;
        OpenRows<GameConfigData>({boxSize});

        List<Ref<ParcelBoxData>> boxes;
        for (const auto& [code, picture] : {std::pair<int64_t, const char*>{1, "box_1.png?v=1"}, {2, ""}}) {
            const auto box = MakeRef<ParcelBoxData>();
            box->code = code;
            box->location = 5;
            box->imageThumb = picture;
            boxes.Add(box);
        }
        OpenRows(boxes);
        using BuffType = Domain::Type::BuffType;
        List<Ref<BuffData>> buffs;
        // Buffs 1 and 2 share a type while 3 has its own, so three rows make two kinds and two
        // icons.
        for (const auto& [code, type] : {std::pair{1, BuffType::StickerPackOpenTimeAcceleration_X_Per},
                                         {2, BuffType::StickerPackOpenTimeAcceleration_X_Per},
                                         {3, BuffType::StickerPackGoldGetUp_X_Per}}) {
            const auto buff = MakeRef<BuffData>();
            buff->code = code;
            buff->type = type;
            buff->location = 5;
            buff->imageIcon = "buff_" + std::to_string(code) + ".png?v=1";
            buffs.Add(buff);
        }
        OpenRows(buffs);
        // The season periods are laid around this reading, so the network clock must be open by
        // now.
        const int64_t now = Core::NetTime::TimeMs();
        constexpr int64_t Day = 24LL * 60 * 60 * 1000;
        List<Ref<RankModeData>> seasons;
        // Each season lasts two days: the first ran from three days ago to one day ago and is
        // over, the second began a day ago and has a day left.
        for (const auto& [code, start] : {std::pair<int64_t, int64_t>{1, now - 3 * Day}, {2, now - Day}}) {
            const auto season = MakeRef<RankModeData>();
            season->code = code;
            season->startAt = start;
            season->endAt = start + 2 * Day;
            season->location = 5;
            season->imageBanner = "season_" + std::to_string(code) + ".png?v=1";
            seasons.Add(season);
        }
        OpenRows(seasons);

        // The controller opens before the services whose bundles are looked up in it, and closes
        // after them.
        CdnDownloadController::Open();
        Config::Open();
        Folder::Open();
        ParcelBox::Open();
        Buff::Open();
        RankMode::Open();
    }

    ~DownloadBundlesTest() override {
        RankMode::Close();
        Buff::Close();
        ParcelBox::Close();
        Folder::Close();
        Config::Close();
        CdnDownloadController::Close();
        MVC::Model<int64_t, RankModeData>::Close();
        MVC::Model<int64_t, BuffData>::Close();
        MVC::Model<int64_t, ParcelBoxData>::Close();
        MVC::Model<int64_t, GameConfigData>::Close();
        MVC::Model<int64_t, FolderData>::Close();
        // The content base is set through a static call and would otherwise carry over into later
        // tests.
        Asset::SetContentBase({});
        Core::NetTime::Close();
        STORAGE::Storage::Close();
    }

    // Null when no bundle has this name. The bundle is collected before it is handed over, so the
    // caller reads its count and size afterwards.
    static Ref<ICdnDownloadContentsBundle> Collected(const std::string& name) {
        for (const Ref<ICdnDownloadContentsBundle>& bundle : CdnDownloadController::Bundles()) {
            if (bundle->Name() != name) continue;
            bundle->Collect();
            return bundle;
        }
        return nullptr;
    }
};

TEST_F(DownloadBundlesTest, EachTableOffersThePicturesItShowsSizedByItsAverage) {
    struct Case {
        const char* bundle;
        int count;
        double kilobytes;
    };
    // A box without a picture offers nothing; buffs offer one icon a kind; only the running season has a banner,
    // once its periods are made.
    RankMode::GetData(2)->Set();
    RankMode::GetData(1)->Set();
    // The expected totals are 1 x 50 for the one box picture, 2 x 10 for the two kinds of buff and
    // 1 x 132 for the running season.
    for (const Case& c : {Case{"ParcelBox", 1, 50}, Case{"Buff", 2, 2 * 10}, Case{"RankMode", 1, 132}}) {
        const Ref<ICdnDownloadContentsBundle> bundle = Collected(c.bundle);
        ASSERT_TRUE(bundle) << c.bundle;
        EXPECT_EQ(bundle->Count(), c.count) << c.bundle;
        EXPECT_DOUBLE_EQ(bundle->TotalDownloadSize(), c.kilobytes) << c.bundle;
    }
    // The address is the content base, the folder's location and the row's picture name joined,
    // with the version query kept.
    EXPECT_EQ(ParcelBox::GetData(1)->CdnSprite()->WWWPath()->Uri(), "https://cdn.test/pictures/box_1.png?v=1");
    EXPECT_FALSE(RankMode::GetData(1)->CdnSpriteBanner());
    ASSERT_TRUE(Buff::Get(3)->CdnSprite());
}

}
}
