/*
 * Drives the shop screen's click handlers directly, without a visible shop, and checks what they
 * leave behind: error records, popups, callbacks and calls to the community plug-in. The fixture
 * starts the app and opens the few tables the handlers read. Error records and popups belong to
 * the whole process, so the tests compare counts or look only at what is shown. Work that runs
 * over several frames moves on only when a test steps the time.
 */
#include <gmock/gmock.h>

#include "content/domain/asset/config_data.h"
#include "content/services/config.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/data/model.h"
#include "features/player/model/boxes/parcel_box_item.h"
#include "features/player/model/obtaining_item.h"
#include "features/shop/screens/shop.h"
#include "platform/community/portal_community.h"
#include "popup/base/pop_controller.h"
#include "popup/system/system_pop.h"
#include "tests/support/app_test.h"

namespace {

using Program::Presents::Helper::Shop;
using Program::Presents::PopupController::BasePop;
using Program::Presents::PopupController::PopController;
using Program::Presents::PopupController::SystemPop;
using Program::Presents::PopupController::SystemPopInstance;
using Program::Model::Service::Content::ObtainingItem;
using Program::Model::Service::Implement::ClientErrorLogHandler;
using Program::Model::Domain::Type::AnalystClientErrorCode;
using Program::Model::Service::Content::PriceType;
using Program::View::Content::Shop::PackageTouch;
using Platform::PortalCommunity;

class ShopHandlers : public AppTest {
protected:
    // Each table is opened only if it is not open yet, because TearDown closes none of them and a
    // second test would otherwise open them twice.
    void SetUp() override {
        Start();
        using ConfigRows = MVC::Model<int64_t, Program::Model::Domain::Asset::GameConfigData>;
        if (!ConfigRows::IsOpened()) ConfigRows::Open([](const Ref<Program::Model::Domain::Asset::GameConfigData>& row) { return row->code; });
        if (!Program::Model::Service::Content::Config::IsOpened()) Program::Model::Service::Content::Config::Open();
        if (!Boxes::IsOpened()) Boxes::Open();
    }
    // Takes the probe of the odds test out again, so that no later test reaches it through the
    // process-wide instance.
    void TearDown() override { PortalCommunity::Replace(nullptr); }

    using Boxes = Program::Model::Service::Content::ParcelBoxItem;

    // Counts the records of the whole process, so a test has to take the count before it acts and
    // compare the difference.
    static int Logged(AnalystClientErrorCode code) {
        return ClientErrorLogHandler::GetInstance()
            .Records()
            .FindAll([code](const auto& report) { return report.errorCode == static_cast<int32_t>(code); })
            .Count();
    }
    /// Among the popups shown: the pool's keys go on growing for the life of the process.
    static int ShownDialogs() {
        return PopController::ShownPops()
            .FindAll([](const Ref<BasePop>& pop) {
                // The cast gives nothing for a popup of another kind, hence the test before
                // IsShown.
                const Ref<SystemPopInstance> dialog = pop.As<SystemPopInstance>();
                return dialog && dialog->IsShown();
            })
            .Count();
    }

    // Made with the fixture object, before SetUp runs, so its constructor cannot count on the
    // tables opened there.
    Ref<Shop> shop = MakeRef<Shop>();
};

// A buy touch on a row that the collector no longer holds asks nothing and sends nothing: there is no price to ask.
TEST_F(ShopHandlers, BuyingAPackageThatIsNoLongerThereStopsWithoutADialog) {
    const int before = Logged(AnalystClientErrorCode::Shop_OnClickPackageClothesPurchase_item);
    // The record has the same code for each of the five kinds although its name speaks of clothes,
    // so one loop over the kinds must add exactly five.
    for (Shop::PackageKind kind : {Shop::PackageKind::Clothes, Shop::PackageKind::Event, Shop::PackageKind::Chapter,
                                   Shop::PackageKind::DailyInstallments, Shop::PackageKind::EventCellGacha}) {
        shop->OnClickPackagePurchase(kind, PackageTouch{PriceType::Gold, 0, -1});
    }
    // Gives a dialog that was wrongly asked for the time to appear; without it the count of 0
    // would prove little.
    StepSeconds(0.5f);
    EXPECT_EQ(ShownDialogs(), 0);
    EXPECT_EQ(Logged(AnalystClientErrorCode::Shop_OnClickPackageClothesPurchase_item) - before, 5);
}

// The reveal follows the boxes it opens; a purchase that gave an event box, or no box it can open, reveals at once.
TEST_F(ShopHandlers, BoxesThatNeedNoOpeningRevealAtOnce) {
    // An event box is in the transaction but needs no opening. The parcel box below has an id that
    // is not among the player's boxes, so there is nothing to open either.
    const auto eventBox = MakeRef<ObtainingItem::ObtainTransaction>();
    eventBox->Add(MakeRef<ObtainingItem::ObtainEventBox>());
    const auto notOwned = MakeRef<ObtainingItem::ObtainTransaction>();
    const auto box = MakeRef<ObtainingItem::ObtainParcelBox>();
    box->objectId = 4242;
    notOwned->Add(box);
    // The first entry is a null transaction and the second an empty one; both must still reveal,
    // or the purchase would end without its callback.
    for (const Ref<ObtainingItem::ObtainTransaction>& transaction :
         {Ref<ObtainingItem::ObtainTransaction>(), MakeRef<ObtainingItem::ObtainTransaction>(), eventBox, notOwned}) {
        int revealed = 0;
        shop->OpenBoxes(transaction, [&revealed] { ++revealed; });
        StepSeconds(0.2f);
        // Exactly once: 0 would leave the player waiting, and 2 would show the reward twice.
        EXPECT_EQ(revealed, 1);
    }
}

/// Notes each call in the plug-in's place.
class CommunityProbe final : public PortalCommunity {
public:
    void SetWidgetStartPosition(float, float) override {}
    // Only this overload is noted. The side and the ratio go into one string, so that a test can
    // compare the call and its order in the list at once.
    void SetWidgetStartPosition(Side side, float heightRatio) override {
        calls.Add(Format("{0} {1}", side == Side::Right ? "right" : "left", heightRatio));
    }
    bool OpenHome() override { return true; }
    bool OpenArticle(int64_t articleId) override {
        calls.Add(Format("article {0}", articleId));
        return true;
    }

    List<std::string> calls;
};

TEST_F(ShopHandlers, TheOddsLinkOpensTheConfiguredArticleWithTheWidgetOnTheRight) {
    const auto probe = std::make_shared<CommunityProbe>();
    PortalCommunity::Replace(probe);
    shop->OnClickProbability();
    // Two calls in this order: the widget is placed before the article opens. The article's number
    // comes from the configuration, so only the start of the second entry is compared.
    ASSERT_EQ(probe->calls.Count(), 2);
    EXPECT_EQ(probe->calls[0], "right 0.6");
    EXPECT_THAT(probe->calls[1], testing::StartsWith("article "));
}

}
