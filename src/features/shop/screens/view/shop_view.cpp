/*
 * Turns the shop's parameters into list rows and passes touches back out as the view's own events.
 * Open makes fresh parameters and binds the controls, Refresh builds the rows for the current tab,
 * and Close unbinds and drops it all, after which Refresh does nothing until the next Open.
 * Nothing here fills the parameters; they are reached through Param() and have to be written
 * before Refresh shows them. Each row carries the same parameters object plus an index. Scrolling
 * moves the header from the height that Open recorded.
 */
#include "features/shop/screens/view/shop_view.h"

#include <cctype>

#include "audio/builtin/built_in_audio.h"
#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "features/story/screens/tutorial/tutorial_sequencer.h"
#include "widgets/common/buttons/check_button_ext.h"
#include "widgets/common/cdn/cdn_sprite_component.h"

namespace Program::View::Content::Shop {

REGISTER_COMPONENT(ShopView, anim, shopCharacter, fashionCharacter, nuvoView, tabGroup, fashionMallTabGroup, buttonTop,
                   animTop, listView, panelTopBackground, detector, cellViewPrefabs);

using Model::Domain::Type::ShopTabType;
using Model::Service::Content::BuiltInAudio;
using Extension::Lumo3D::UI::CheckButtonGroup;

namespace {

/// The mall guide's steps that speak of the part tabs, the banners and the dress room.
constexpr int PartsStep = 0, BannersStep = 1, ClosetStep = 2;

/// The first banner that the mall's page shows, in the order of its rows.
Handle<Engine::RectTransform> FirstBanner(const Handle<Engine::Node>& node) {
    // An inactive node ends the search for its whole subtree, so a banner in a hidden row is not
    // found.
    if (!node || !node->IsActiveInHierarchy()) return nullptr;
    const std::string& name = node->Name();
    // The size test comes first because name[6] is read next: "banner1" matches, while "banner" is
    // too short and "bannerFrame" has no digit there. The cast is needed because std::isdigit is
    // undefined for negative char values.
    if (name.size() > 6 && name.starts_with("banner") && std::isdigit(static_cast<unsigned char>(name[6]))) {
        return node->GetTransform();
    }
    // Depth first, a node before its children and children in their order, so the first hit is the
    // topmost in the hierarchy's order.
    for (const Ref<Engine::Node>& child : node->ChildSpan()) {
        if (const Handle<Engine::RectTransform> found = FirstBanner(child)) return found;
    }
    return nullptr;
}

/// The list events that the view raises as its own of the same name, with the list's argument.
constexpr std::pair<ListEvent, ShopView::Event> Relays[] = {
    {ListEvent::PackageExpired, ShopView::Event::PackageExpired},
    {ListEvent::ClickPackageDetail, ShopView::Event::ClickPackageDetail},
    {ListEvent::ClickPackageClothesInfo, ShopView::Event::ClickPackageClothesInfo},
    {ListEvent::ClickPackageClothesPurchase, ShopView::Event::ClickPackageClothesPurchase},
    {ListEvent::ClickPackageEventInfo, ShopView::Event::ClickPackageEventInfo},
    {ListEvent::ClickPackageEventPurchase, ShopView::Event::ClickPackageEventPurchase},
    {ListEvent::ClickPackageChapterInfo, ShopView::Event::ClickPackageChapterInfo},
    {ListEvent::ClickPackageChapterPurchase, ShopView::Event::ClickPackageChapterPurchase},
    {ListEvent::ClickPackageDailyInstallmentsInfo, ShopView::Event::ClickPackageDailyInstallmentsInfo},
    {ListEvent::ClickPackageDailyInstallmentsPurchase, ShopView::Event::ClickPackageDailyInstallmentsPurchase},
    {ListEvent::ClickPackageEventCellGachaInfo, ShopView::Event::ClickPackageEventCellGachaInfo},
    {ListEvent::ClickCellEventCellGachaPurchase, ShopView::Event::ClickCellEventCellGachaPurchase},
    {ListEvent::ClickCellDailyPurchase, ShopView::Event::ClickCellDailyPurchase},
    {ListEvent::ClickCellStickerPackPurchase, ShopView::Event::ClickCellStickerPackPurchase},
    {ListEvent::ClickCurrencyGold, ShopView::Event::ClickCurrencyGold},
    {ListEvent::ClickCurrencyTicket, ShopView::Event::ClickCurrencyTicket},
    {ListEvent::ClickWithdrawalInfo, ShopView::Event::ClickWithdrawalInfo},
    {ListEvent::ClickItemProbability, ShopView::Event::ClickItemProbability},
    {ListEvent::ClickFashionMallBannerInfo, ShopView::Event::ClickFashionMallBannerInfo},
    {ListEvent::DailyItemExpired, ShopView::Event::DailyItemExpired},
    {ListEvent::DailyItemRefreshFree, ShopView::Event::DailyItemRefreshFree},
    {ListEvent::FashionMallBannerExpired, ShopView::Event::FashionMallBannerExpired},
};

}

void ShopView::Open(Ref<Model::Service::Content::CdnHelper::CdnSprite> shopCharacterSprite,
                    Ref<Model::Service::Content::CdnHelper::CdnSprite> fashionCharacterSprite) {
    param = MakeRef<ShopViewParams>();
    listViewData = MakeRef<ItemViewDatas>();
    // A null sprite leaves the picture component as it was.
    if (shopCharacterSprite) shopCharacter->Set(std::move(shopCharacterSprite));
    if (fashionCharacterSprite) fashionCharacter->Set(std::move(fashionCharacterSprite));
    // Her body, head and blinking face come with the game; the outfit follows once its pictures have loaded.
    nuvoView->SetDefaultBody(true);
    BindEvents();
    // OnScrolled adds the scroll position to this value, so it has to be read while the header
    // stands at its resting place.
    headerY = panelTopBackground->AnchoredPosition().y;
    // The list starts its rows this far down so that the header does not cover the first one; the
    // fraction of the height is cut off.
    listView->SetTopPadding(static_cast<int>(detector->Height()));
}

void ShopView::SetNuvoView(const Character::CharacterNuvoView::LookData& look) { nuvoView->ChangeClothes(look); }

void ShopView::BindEvents() {
    tabGroup->BindEvent(CheckButtonGroup::Event::OnValueChanged, {this, [this](int index) {
                            // The button's index is cast straight to the tab type, so the order of
                            // the buttons in the group has to follow the enum's values. The mall's
                            // page bar below depends on FashionMallTabType in the same way, with
                            // Hair at 0 and FullSet at 4.
                            BuiltInAudio::Play(BuiltInAudio::NormalButton);
                            DoEvent(Event::ClickTab, static_cast<ShopTabType>(index));
                        }});
    fashionMallTabGroup->BindEvent(CheckButtonGroup::Event::OnValueChanged, {this, [this](int index) {
                                       BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                       DoEvent(Event::ClickFashionTab, static_cast<FashionMallTabType>(index));
                                   }});
    // Cleared first so that opening the view again does not leave two handlers and raise ClickTop
    // twice for one touch.
    buttonTop->OnClick().Clear();
    buttonTop->OnClick().Add({this, [this] { DoEvent(Event::ClickTop); }});
    for (const auto& [from, to] : Relays) {
        // Each handler keeps its own copy of the target event, since the loop variable is gone
        // when the touch comes. The list's integer is dropped and only the argument travels on.
        listView->BindEvent(from, {this, [this, to](int, const Any& argument) { DoEvent(to, argument); }});
    }
    if (const Handle<Engine::RecyclingList> scroller = listView->Scroller()) {
        // Removing before adding keeps a single subscription when BindEvents runs more than once.
        scroller->OnScrolled().Remove({this, &ShopView::OnScrolled});
        scroller->OnScrolled().Add({this, &ShopView::OnScrolled});
    }
}

// Works from its arguments alone and touches no view state. A null result means that the tab has
// no layout here, which differs from an empty list of rows.
Ref<ItemViewDatas> ShopView::BuildRows(const Ref<ShopViewParams>& param, const List<Handle<ItemView>>& prefabs) {
    auto rows = MakeRef<ItemViewDatas>();
    const auto add = [&](CellViewType kind, int index, ShopTabType location = ShopTabType::None) {
        auto row = MakeRef<ItemViewData>();
        row->kind = kind;
        row->shopDataIndex = index;
        row->locationType = location;
        // The kind's enum value is the index into the templates, so Withdrawal takes entry 10 and
        // Border entry 17. Adding a kind in the middle of CellViewType shifts the entries behind
        // it, and the template list has to shift along.
        row->cellViewPrefab = prefabs.GetOrDefault(static_cast<int>(kind));
        row->param = param;
        rows->Add(std::move(row));
    };
    // Adds a row for each visible package and returns how many it added, not how many the list
    // holds: shown, hidden, shown gives 2. A null entry ends the walk.
    const auto addPackages = [&](ShopTabType tab) {
        int added = 0;
        if (const auto packages = param->PackagesOf(tab)) {
            for (const Ref<ShopPackage>& package : *packages) {
                if (!package) break;
                if (!package->show) continue;
                // The row carries the package's own shopDataIndex rather than its position in this
                // loop, so hidden packages do not shift the numbers of those after them.
                add(package->cellViewType, package->shopDataIndex, tab);
                ++added;
            }
        }
        return added;
    };
    switch (param->shopTabType) {
        case ShopTabType::Package:
            // The placeholder also appears when packages exist but all of them are hidden, because
            // only visible rows are counted.
            if (addPackages(ShopTabType::Package) == 0) add(CellViewType::OnTheAnvil, 0);
            add(CellViewType::Withdrawal, 0);
            break;
        case ShopTabType::Cell:
            // The count is ignored here and for the currency tab, as their fixed rows follow in
            // any case and the page is not left blank.
            addPackages(ShopTabType::Cell);
            add(CellViewType::DailyItem, 0);
            add(CellViewType::CellParcelBox, 0);
            add(CellViewType::Withdrawal, 0);
            break;
        case ShopTabType::Currency:
            addPackages(ShopTabType::Currency);
            add(CellViewType::CurrencyCash, 0);
            add(CellViewType::CurrencyGold, 0);
            add(CellViewType::CurrencyTicket, 0);
            add(CellViewType::Withdrawal, 0);
            break;
        case ShopTabType::FashionMall: {
            const List<Ref<ShopClothesInfo>>& goods = param->clothesInfos;
            if (goods.IsEmpty()) {
                add(CellViewType::FashionMall_OnTheAnvil, 0);
                break;
            }
            // Follows the kind of the last goods row to find where a group ends. Two squares and
            // then three tags give Square 0, Square 1, Border, TagTitle, Tag 2 and Tag 4, where
            // Tag 2 also stands for banner 3.
            CellViewType previous = CellViewType::None;
            for (int index = 0; index < goods.Count(); ++index) {
                if (!goods[index]) break;
                const CellViewType kind = goods[index]->cellViewType;
                if (kind != previous) {
                    // Borders stand only between groups, not before the first. They and the tag
                    // title have no record behind them, hence the index -1.
                    if (previous != CellViewType::None) add(CellViewType::Border, -1);
                    if (kind == CellViewType::FashionMall_Tag) add(CellViewType::FashionMall_TagTitle, -1);
                }
                add(kind, index);
                previous = kind;
                // A tag row holds this banner and the next one when that is a tag too.
                if (kind == CellViewType::FashionMall_Tag && index + 1 < goods.Count() && goods[index + 1] &&
                    goods[index + 1]->cellViewType == CellViewType::FashionMall_Tag) {
                    ++index;
                }
            }
            break;
        }
        default: return nullptr;
    }
    return rows;
}

void ShopView::Refresh(bool resetScrollPosition) {
    if (!param) return;
    // For a tab without a layout BuildRows gives null and the rows of the last refresh stay in
    // place.
    if (Ref<ItemViewDatas> rows = BuildRows(param, cellViewPrefabs)) listViewData = std::move(rows);
    anim->SetBool("FashionMall", param->shopTabType == ShopTabType::FashionMall);
    listView->SetRows(listViewData, resetScrollPosition);
}

void ShopView::OnScrolled(Engine::RecyclingList&, Vector2, float position) {
    // Strictly greater: with a header area 200 high the flag is off at position 200 and on just
    // past it.
    animTop->SetBool("In", detector->Height() < position);
    // The header rides on the rows, pulled past the top included.
    const Vector2 at = panelTopBackground->AnchoredPosition();
    // Set from the recorded height and not added to the current one, so repeated scroll events do
    // not pile up. With headerY 0, position 30 puts the header at 30 and a pull to -20 puts it at
    // -20.
    panelTopBackground->SetAnchoredPosition({at.x, headerY + position});
}

void ShopView::Tutorial_FashionMall(Delegate<void()> callback) {
    // The guide is made on first use and kept for later calls until Close lets go of it.
    if (!tutorial) {
        const Ref<Engine::Template> made = Engine::Resources::Load<Engine::Template>(TutorialPath);
        const Handle<Engine::Node> instance = made ? made->Instantiate(GetNode()) : nullptr;
        tutorial = instance ? instance->GetComponent<Tutorial::TutorialSequencer>() : nullptr;
        if (!tutorial) {
            // An instance without a sequencer cannot be played, so it is destroyed rather than
            // left under the view.
            if (instance) instance->Destroy();
            return;
        }
    }
    // A canvas of its own sorting is a popup's layer; the guide speaks over the screen's.
    Handle<Engine::Canvas> canvas = GetNode()->GetComponentInParent<Engine::Canvas>();
    const bool inPopup = canvas && canvas->OverridesSorting();
    // The search restarts from the parent of the popup's canvas, because starting at the canvas
    // node itself could find the same canvas again.
    if (inPopup && canvas->GetNode()->Parent()) {
        canvas = canvas->GetNode()->Parent()->GetComponentInParent<Engine::Canvas>();
    }
    if (!canvas) return;
    tutorial->SetParentCanvas(canvas);
    tutorial->GetNode()->SetActive(true);
    tutorial->Open();
    const Handle<Engine::Node> tabs = fashionMallTabGroup ? fashionMallTabGroup->GetNode() : nullptr;
    tutorial->PointStepAt(PartsStep, [tabs] { return tabs ? tabs->GetTransform() : nullptr; });
    // Passed as a function, so the banner is searched for when the guide asks and rows built later
    // are still found. It holds a handle to the list's node and not the view.
    tutorial->PointStepAt(BannersStep, [list = Handle<Engine::Node>(listView ? listView->GetNode() : nullptr)] {
        return FirstBanner(list);
    });
    // Over another page the lobby's menu is covered, and the step lights nothing.
    if (!inPopup) tutorial->PointStepAt(ClosetStep, [] { return Tutorial::FindActiveRect("nuvoMenu/spotlight"); });
    tutorial->Play({this, [this, callback] {
                        // Close may have dropped the guide by the time it ends, hence the test.
                        // The callback comes last, after the guide has been hidden and closed.
                        if (tutorial) {
                            tutorial->GetNode()->SetActive(false);
                            tutorial->Close();
                        }
                        callback.CallIfSet();
                    }});
}

void ShopView::Close() {
    tabGroup->RemoveEvent(CheckButtonGroup::Event::OnValueChanged);
    fashionMallTabGroup->RemoveEvent(CheckButtonGroup::Event::OnValueChanged);
    if (listView) {
        if (const Handle<Engine::RecyclingList> scroller = listView->Scroller()) {
            scroller->OnScrolled().Remove({this, &ShopView::OnScrolled});
        }
        // The events go before the rows are cleared, so that clearing cannot raise anything
        // through this view.
        listView->RemoveEventAll();
        listView->Clear();
    }
    if (buttonTop) buttonTop->OnClick().Clear();
    // The parameters are emptied only after the list has let go of its rows, as those rows refer
    // to them.
    if (param) param->Close();
    param = nullptr;
    if (listViewData) listViewData->Clear();
    listViewData = nullptr;
    tutorial = nullptr;
}

}
