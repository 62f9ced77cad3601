#pragma once

#include "features/shop/model/shop_catalogue.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"
#include "view/text/ui_locale.h"
#include "widgets/common/content/reward_item_view.h"

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Pop::Content {

struct ChapterPackagePopViewData : Presents::PopupController::BasePopViewData {
    Ref<Model::Service::Content::CdnHelper::CdnSprite> Thumbnail;
    UILocale::Data LocaleChapter = UILocale::Data::Empty();
    /// The package's price as the shop's package tab shows it, where it is sold.
    UILocale::Data LocalePrice = UILocale::Data::Empty();
    List<View::Content::Common::RewardItemView::ViewData> Rewards;

    void Close() override {
        Thumbnail = nullptr;
        Rewards.Clear();
    }
};

/// The package of a chapter just reached: the chapter's picture and number, and the package's contents in the layout
/// for two, three, or four and more. Touching a content asks for its detail.
class ChapterPackagePopView : public Presents::PopupController::GenericBasePopView<ChapterPackagePopViewData> {
    COMPONENT(ChapterPackagePopView, Presents::PopupController::GenericBasePopView<ChapterPackagePopViewData>);

public:
    /// Touch_Info carries the content's index.
    enum class Event { Touch_Info = 1 };

    void OnCreate() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;

private:
    Handle<Extensions::CdnSpriteComponent> thumbnail;
    Handle<UILocale> localeChapter;
    Handle<UILocale> localePrice;
    Handle<Engine::Node> panel_2;
    List<Handle<View::Content::Common::RewardItemView>> list_2;
    Handle<Engine::Node> panel_3;
    List<Handle<View::Content::Common::RewardItemView>> list_3;
    Handle<Engine::Node> panel_4;
    List<Handle<View::Content::Common::RewardItemView>> list_4;
};

}

namespace Program::Presents::PopupController {

class ChapterPackagePopInstance
    : public GenericBasePop<View::Pop::Content::ChapterPackagePopView, View::Pop::Content::ChapterPackagePopViewData> {
public:
    bool Show(int32_t chapterNumber, const Ref<Model::Service::Content::ShopCash>& package);
    using BasePop::Show;
    const List<Ref<Model::Service::Content::Item>>& RewardItems() const { return rewardItems; }

    void ShowDetail(int index);

protected:
    std::string TemplatePath() const override { return "shop/popup/chapter_package_pop_view"; }
    bool CreatePop() override;

private:
    void CreateRewardDatas(View::Pop::Content::ChapterPackagePopViewData& data);

    Ref<Model::Service::Content::ShopCash> chapterCash;
    List<Ref<Model::Service::Content::Item>> rewardItems;
};

/// Offered by the stage page when the player reaches a new chapter; its hide event lets the page go on.
class ChapterPackagePop : public DynamicPop<ChapterPackagePopInstance> {
public:
    /// False, opening nothing, when no package belongs to the last chapter the player may enter.
    static bool Show();
};

}
