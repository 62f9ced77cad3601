/*
 * Runs the cell info popup: the view draws a CellInfoPopViewData and raises events, and the
 * instance fills that data and answers the events. Show turns a cell item into view data, and the
 * view paints from it when it is shown. An upgrade goes from the button through OnUpgrade and
 * StartUpgrade to a request, whose result comes back in OnUpgraded; on success the same data
 * object is rewritten and the view redraws from it. A price or copy count of -1 stands for no
 * further upgrade throughout.
 */
#include "features/cells/screens/popups/cell_info_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/type/analyst_client_error_code.h"
#include "content/services/locale.h"
#include "core/analytics/analyst.h"
#include "core/analytics/client_error_log_handler.h"
#include "engine/math/color.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/mesh_effect.h"
#include "engine/ui/text.h"
#include "features/cells/model/cell_upgrade.h"
#include "features/cells/screens/popups/cell_description_view.h"
#include "features/player/model/account.h"
#include "features/player/model/buffs/buff_item.h"
#include "features/shop/screens/need_more_currency_pop.h"
#include "play/rules/skill.h"
#include "popup/system/system_pop.h"
#include "view/overlays/simple_indicator_view.h"
#include "view/overlays/toast.h"
#include "widgets/common/text/dynamic_text_sizer.h"
#include "widgets/common/topbar/top_view.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Pop::Content {

using Model::Service::Content::BuiltInAudio;

using Engine::Color32;

REGISTER_COMPONENT(CellInfoPopView, background, Optional(effectOutLine), Optional(effectPattern), confirmButton,
                   confirmText, Optional(confirmImage), Optional(confirmShadow), Optional(confirmOutline), upgradeButton,
                   Optional(upgradeSizer), upgradeCostText, Optional(upgradeCostOutline), Optional(upgradeCostShadow),
                   upgradeButtonDefault, upgradeButtonCover, upgradeMaxLabel, Optional(buffView), Optional(buffText),
                   descriptionView, detailView);

void CellInfoPopView::OnCreate() {
    Base::OnCreate();
    // Confirm goes through OnConfirm because its event depends on the data at the time of the
    // press, while the upgrade button has one fixed event.
    confirmButton->OnClick().Add({this, &CellInfoPopView::OnConfirm});
    RaiseOnClick(upgradeButton, Event::Upgrade);
}

void CellInfoPopView::OnClickCloseButton() {
    if (Interactable()) DoEvent(Event::Cancel);
}

void CellInfoPopView::OnClickBlindButton() { OnClickCloseButton(); }

void CellInfoPopView::OnConfirm() {
    const Ref<CellInfoPopViewData>& data = ViewData();
    if (!data || !Interactable()) return;
    // A bonus cell can be chosen only for fusion. In the other cases, such as a cell not yet owned
    // or an info-only popup, the button merely closes the popup through Cancel.
    if (data->IsFounded && !data->IsOnlyInfo && (!data->IsBonus || data->IsFusion)) {
        return DoEvent(data->IsEquipped ? Event::Swap : Event::Select);
    }
    DoEvent(Event::Cancel);
}

void CellInfoPopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> shown) {
    Base::SetOnShowTask(std::move(shown));
    // The argument has been moved into the base call, so the data is read back through ViewData.
    const Ref<CellInfoPopViewData>& data = ViewData();
    if (!data) return;
    const int grade = static_cast<int>(data->GradeType);
    background->SetIndex(grade);
    SetPattern(grade);
    SetOutLine(grade);
    descriptionView->SetView(*data);
    detailView->SetView(*data);
    SetConfirmBtn(data->EquipData, data->IsFusion, data->IsOnlyInfo);
    CheckSetUpgradable(data->RestrictUpgrade);
}

void CellInfoPopView::SetOnShowAnim() {
    const Ref<CellInfoPopViewData>& data = ViewData();
    if (data && buffView && data->NeedUpgradeCost != -1 && data->HasUpgradeBuff) buffView->SetActive(true);
}

void CellInfoPopView::SetPattern(int gradeIndex) {
    for (int index = 0; index < effectPattern.Count(); ++index) {
        if (effectPattern[index]) effectPattern[index]->SetActive(index == gradeIndex);
    }
}

void CellInfoPopView::SetOutLine(int gradeIndex) {
    for (int index = 0; index < effectOutLine.Count(); ++index) {
        if (effectOutLine[index]) effectOutLine[index]->SetActive(index == gradeIndex);
    }
}

void CellInfoPopView::SetConfirmBtn(const UILocale::Data& locale, bool isFusion, bool isOnlyInfo) {
    confirmText->SetDatas(locale);
    // Info-only wins over fusion, in the same order as the button's text is chosen in SetParams.
    const bool fusion = isFusion && !isOnlyInfo;
    if (confirmImage) confirmImage->SetIndex(fusion ? 1 : 0);
    const Color32 edge = fusion ? Color32(109, 37, 186) : Color32(227, 64, 13);
    if (confirmShadow) confirmShadow->SetEffectColor(edge);
    if (confirmOutline) confirmOutline->SetEffectColor(edge);
}

void CellInfoPopView::CheckSetUpgradable(bool restrict) {
    // The button layout is touched only when the restriction changes, while the price and buff
    // below are redrawn on each unrestricted call. That lets a buff's expiry reuse this method.
    if (restrict != restrictUpgrade) {
        restrictUpgrade = restrict;
        SetActiveButton();
    }
    if (restrict) {
        if (buffView) buffView->SetActive(false);
        return;
    }
    SetUpgradeState();
}

void CellInfoPopView::SetActiveButton() {
    const Handle<Engine::RectTransform> confirm = confirmButton->GetTransform();
    // With the upgrade button hidden, confirm moves to x 0; otherwise it stands at 200 to leave
    // room. Its height is kept.
    confirm->SetAnchoredPosition({restrictUpgrade ? 0.0f : 200.0f, confirm->AnchoredPosition().y});
    upgradeButton->GetNode()->SetActive(!restrictUpgrade);
}

void CellInfoPopView::SetUpgradeState() {
    const Ref<CellInfoPopViewData>& data = ViewData();
    if (!data) return;
    // A cell at its top level comes with RestrictUpgrade set and stops in CheckSetUpgradable. On
    // that path, -1 here means a cell below the top level for which TableCost found no price.
    if (data->NeedUpgradeCost == -1) {
        upgradeButtonCover->SetActive(true);
        upgradeButtonDefault->SetActive(false);
        upgradeMaxLabel->SetActive(true);
        if (buffView) buffView->SetActive(false);
        upgradeButton->SetInteractable(false);
        return;
    }
    const bool pressable = data->IsFounded && data->IsUpgradable;
    upgradeButtonCover->SetActive(!pressable);
    upgradeButtonDefault->SetActive(true);
    upgradeMaxLabel->SetActive(false);
    upgradeButton->SetInteractable(pressable);
    upgradeCostText->SetText(std::to_string(data->NeedUpgradeCost));
    // Being short of gold changes just the colours here and does not lock the button. With a price
    // of 800 and 500 gold the text turns red, and a press reaches OnUpgrade, which offers
    // NeedMoreCurrencyPop.
    const bool short_ = data->NeedUpgradeCost > data->CurrentHasGold;
    upgradeCostText->SetColor(short_ ? Color32(255, 94, 77) : Color32(255, 255, 255));
    const Color32 edge = short_ ? Color32(121, 55, 46) : Color32(5, 139, 121);
    if (upgradeCostOutline) upgradeCostOutline->SetEffectColor(edge);
    if (upgradeCostShadow) upgradeCostShadow->SetEffectColor(edge);
    // Has to follow SetText, so that the size is worked out for the new price.
    if (upgradeSizer) upgradeSizer->UpdateTextSize();
    if (buffView) {
        buffView->SetActive(data->HasUpgradeBuff);
        if (buffText && data->HasUpgradeBuff) buffText->SetText(Format("-{0}%", data->UpgradeBuffValue));
    }
}

void CellInfoPopView::OnUpdateView() {
    const Ref<CellInfoPopViewData>& data = ViewData();
    if (!data) return;
    // Refresh rather than SetView, because SetView would drop the last gauge status and the copies
    // would jump instead of counting over.
    descriptionView->Refresh(data->LevelData, data->Count, data->NeedUpgradeCount, !data->IsFounded, data->IsMaxLevel,
                             data->HasCountData);
    detailView->SetView(*data);
    CheckSetUpgradable(data->RestrictUpgrade);
}

void CellInfoPopView::PlayUpgradeEffect() { descriptionView->PlayUpgradeEffect(); }

}

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Core::GlobalEventManager;
using Core::GlobalEvents::BuffType;
using Core::GlobalEvents::Category;
using Core::GlobalEvents::CellInfoType;
using Model::Domain::TextId;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Service::Implement::Analyst;
using Model::Service::Implement::ClientErrorLogHandler;
using View::SimpleIndicatorView;
using View::UILocale;
using View::Pop::Content::CellInfoPopView;
using View::Pop::Content::CellInfoPopViewData;

namespace {

constexpr TextId LevelText = 40009007, MaxText = 40009006, AmountText = 40003001, ConfirmText = 40009005,
                 FusionText = 40022000, SwapText = 40009008, EquipText = 40009004;

UILocale::Data CopiesLine(const CellInfoPopViewData& data) {
    // A cell not yet owned gets the amount line even when its needed count is -1, since the
    // top-level text is meant for owned cells.
    if (data.IsFounded && data.NeedUpgradeCount == -1) return UILocale::Data(MaxText);
    return UILocale::Data::Formatted(AmountText, data.Count, data.NeedUpgradeCount);
}

/// The table's price of leaving a level, before any buff.
int32_t TableCost(const CellItem& item, int32_t level) {
    const Ref<Cell> cell = item.Cell();
    const Ref<CellUpgrade> upgrade = cell ? cell->CellUpgrade() : nullptr;
    // An item without a cell or an upgrade table gives -1, the same mark as the top level, so
    // callers treat it as not upgradable.
    return upgrade ? upgrade->GetCost(level) : -1;
}

void ShowDialog(TextId title, TextId message) {
    SystemPop::Show(Locale::Get(title, ""), Locale::Get(message, ""), SystemPopBtnStyle::Ok, true, nullptr);
}

}

int32_t CellInfoPopInstance::Discounted(int32_t cost, int32_t percent) {
    // Rounds down, in the player's favour: 999 at 20 percent is 799.2 and becomes 799. A cost of
    // -1 stays -1 for 0 to 99 percent, as -0.8 rounds down to -1, so callers may pass the mark
    // through.
    return static_cast<int32_t>(std::floor(static_cast<double>(cost) * (1.0 - percent / 100.0)));
}

std::optional<int32_t> CellInfoPopInstance::UpgradeBuff() {
    if (!BuffItem::IsOpened()) return std::nullopt;
    // Only the biggest buff counts; several at once are not added up. An empty result means full
    // price, which is different from a buff of 0 percent.
    const Ref<BuffItem> buff = BuffItem::GetBiggestBuffItem(Model::Domain::Type::BuffType::CellUpgradePriceDown_X_Per);
    if (!buff) return std::nullopt;
    return static_cast<int32_t>(buff->UIValue());
}

void CellInfoPopInstance::SetParams(CellInfoPopViewData& data, const CellItem& item, const ShowParams& params) {
    data.Icon = item.CdnSpriteLarge();
    data.Alter = params.Alter;
    const std::optional<int32_t> buff = params.BuffInfo ? UpgradeBuff() : std::nullopt;
    if (buff) data.UpgradeBuffValue = *buff;
    const bool max = item.IsMaxLevel();
    // A cell not yet owned is previewed as level 1 with no copies. Its real level, below 1, still
    // decides IsFounded further down, and that keeps the upgrade button locked.
    if (item.Level() < 1) {
        data.Level = 1;
        data.Count = 0;
        data.NeedUpgradeCount = item.GetMaterialNext();
        data.OriginUpgradeCost = TableCost(item, 1);
        data.Hp = item.GetHp(1);
        data.Score = item.GetScore(1);
    } else {
        data.Level = item.Level();
        data.Count = item.Count();
        data.NeedUpgradeCount = max ? -1 : item.GetMaterial();
        data.OriginUpgradeCost = max ? -1 : TableCost(item, item.Level());
        data.Hp = item.GetHp();
        data.Score = item.GetScore();
        data.NextHp = item.GetHpNext();
        data.NextScore = item.GetScoreNext();
    }
    data.GradeType = item.GradeType();
    data.FamilyType = item.FamilyType();
    data.SpecialType = item.SpecialType();
    data.DiscountedUpgradeCost = data.OriginUpgradeCost == -1 ? -1 : Discounted(data.OriginUpgradeCost, data.UpgradeBuffValue);
    // The price shown and charged against. With a table price of 999 and a 20 percent buff it is
    // 799; without a buff it is 999, whatever UpgradeBuffValue holds.
    data.NeedUpgradeCost = buff && data.OriginUpgradeCost != -1 ? data.DiscountedUpgradeCost : data.OriginUpgradeCost;
    data.CurrentHasGold = Account::IsOpened() ? Account::Gold() : 0;
    data.IsMaxLevel = max;
    data.IsFounded = item.Level() >= 1;
    data.IsUpgradable = item.IsUpgradalbe();
    data.IsEquipped = params.IsEquipped;
    data.IsFusion = params.IsFusion;
    data.IsBonus = item.SpecialType() == Model::Domain::Type::CellSpecialType::Bonus;
    // A bonus cell opened outside fusion becomes info-only even if the caller did not ask for it.
    data.IsOnlyInfo = params.IsOnlyInfo || (data.IsBonus && !params.IsFusion);
    // Reads the caller's flag, not data.IsOnlyInfo, so being a bonus cell does not by itself hide
    // the upgrade button.
    data.RestrictUpgrade = params.IsOnlyInfo || max;
    data.HasUpgradeBuff = buff.has_value();
    const Ref<Cell> cell = item.Cell();
    const Ref<Skill> skill = cell ? cell->Skill() : nullptr;
    data.SkillNameData = skill ? UILocale::Data(skill->NameCode()) : UILocale::Data::Empty();
    data.SkillDescData = skill ? UILocale::Data(skill->DescriptionCode()) : UILocale::Data::Empty();
    data.GradeData = UILocale::Data(Cell::GetGradeLocaleCode(data.GradeType));
    data.FamilyData = UILocale::Data(Skill::GetFamilyLocaleCode(data.FamilyType));
    data.NameData = UILocale::Data(item.NameCode());
    data.DescData = cell ? UILocale::Data(cell->DescriptionCode()) : UILocale::Data::Empty();
    data.LevelData = UILocale::Data::Formatted(LevelText, Format("<size=150>{0}</size>", data.Level));
    // CopiesLine reads Count, NeedUpgradeCount and IsFounded, so those must be set by now.
    data.HasCountData = CopiesLine(data);
    data.EquipData = UILocale::Data(data.IsOnlyInfo ? ConfirmText : data.IsFusion ? FusionText
                                                                  : data.IsEquipped ? SwapText : EquipText);
}

bool CellInfoPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    BindEvent(CellInfoPopView::Event::Swap, {this, &CellInfoPopInstance::OnSwap});
    BindEvent(CellInfoPopView::Event::Select, {this, &CellInfoPopInstance::OnSelect});
    BindEvent(CellInfoPopView::Event::Cancel, {this, &CellInfoPopInstance::OnCancel});
    BindEvent(CellInfoPopView::Event::Upgrade, {this, &CellInfoPopInstance::OnUpgrade});
    return true;
}

void CellInfoPopInstance::Show(const ShowParams& params) {
    // A call while the popup is shown is dropped, not queued, and the cell on show stays.
    if (!IsOpened() || IsShown() || !params.CellItem) return;
    selectCellItem = params.CellItem;
    SetParams(*CastedData(), *params.CellItem, params);
    GlobalEventManager::Notify(Category::CellInfo, CellInfoType::Show);
    // The flag keeps the expiry handler from being registered twice and tells Hide that there is
    // something to remove.
    if (!listensBuff) {
        GlobalEventManager::Regist(Category::Buff, BuffType::Expiration, {this, &CellInfoPopInstance::OnBuffExpiration});
        listensBuff = true;
    }
    BasePop::Show();
}

void CellInfoPopInstance::Hide() {
    if (!IsShown()) return BasePop::Hide();
    // The event manager may already be closed, so it is asked first. The flag is cleared either
    // way, and the next Show registers again.
    if (listensBuff && GlobalEventManager::IsOpened()) {
        GlobalEventManager::Unregist(Category::Buff, BuffType::Expiration, {this, &CellInfoPopInstance::OnBuffExpiration});
    }
    listensBuff = false;
    // Tells listeners whether anything changed: true if Show was given Alter, or if an upgrade
    // succeeded while the popup was up.
    const bool alter = CastedData() && CastedData()->Alter;
    GlobalEventManager::Notify(Category::CellInfo, CellInfoType::Hide, {Any(alter)});
    BasePop::Hide();
}

void CellInfoPopInstance::OnSwap() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    // Hiding comes first, so listeners hear Hide before Swap.
    Hide();
    if (!selectCellItem) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellInfoController_InitEvents_Null_SelectCellItem);
    }
    GlobalEventManager::Notify(Category::CellInfo, CellInfoType::Swap, {Any(selectCellItem->Code())});
}

void CellInfoPopInstance::OnSelect() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    Hide();
    GlobalEventManager::Notify(Category::CellInfo, CellInfoType::Select);
}

void CellInfoPopInstance::OnCancel() {
    BuiltInAudio::Play(BuiltInAudio::ReturnButton);
    Hide();
}

void CellInfoPopInstance::OnUpgrade() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    const Ref<CellInfoPopViewData>& data = CastedData();
    if (!data || !selectCellItem) return;
    // Gold is read afresh, since CurrentHasGold dates from the last time the data was filled and
    // the balance may have moved since.
    const int32_t gold = Account::IsOpened() ? Account::Gold() : 0;
    if (gold >= data->NeedUpgradeCost) return StartUpgrade();
    // Its Yes leads to the shop, so this popup goes.
    NeedMoreCurrencyPop::Show(Model::Domain::Type::ItemType::Gold, {this, [this](SystemPopResult answer) {
                                  if (answer == SystemPopResult::Yes) Hide();
                              }});
}

void CellInfoPopInstance::StartUpgrade() {
    SimpleIndicatorView::Show(1.5f);
    CellItem::Upgrade(selectCellItem->Code(), {this, &CellInfoPopInstance::OnUpgraded});
}

void CellInfoPopInstance::OnUpgraded(CellItem::HttpResult result) {
    // Taken down for every result, before any dialog or toast comes up.
    SimpleIndicatorView::Hide(false);
    switch (result) {
    case CellItem::HttpResult::OK:
        // The data and view are brought up to date before listeners hear of the upgrade. The
        // failure results below leave both untouched.
        UpgradeSucceed();
        GlobalEventManager::Notify(Category::CellInfo, CellInfoType::Upgrade, {Any(selectCellItem->Code())});
        return;
    case CellItem::HttpResult::NOT_ENOUGH_GOLD: return ShowDialog(40020003, 40020004);
    case CellItem::HttpResult::MAX_CELL_LEVEL_REACHED:
        return View::Toast::Show(Locale::Get(40020002, ""), nullptr, 1.0f, true);
    case CellItem::HttpResult::NOT_ENOUGH_MATERIAL_CELLS:
        return View::Toast::Show(Locale::Get(40020001, ""), nullptr, 1.0f, true);
    default: return ShowDialog(40021001, 40021002);
    }
}

void CellInfoPopInstance::UpgradeSucceed() {
    CellInfoPopViewData& data = *CastedData();
    const CellItem& item = *selectCellItem;
    // Must run before the data is rewritten, while Level and NeedUpgradeCost still hold the old
    // level and the price paid. Going from 3 to 4 for 799 gold logs 3, 4 and 799; after the
    // rewrite it would log 4, 5 and the next price.
    Analyst::CellLevelUp(item.Code(), data.Level, data.Level + 1, data.NeedUpgradeCost);
    Analyst::UseGold(Model::Domain::Type::AnalystSpentReason::Cell_Upgrade, data.NeedUpgradeCost);
    const std::optional<int32_t> buff = UpgradeBuff();
    if (buff) data.UpgradeBuffValue = *buff;
    const bool max = item.IsMaxLevel();
    // From here on the item is expected to hold the new level, so each value is read from it again
    // rather than counted up.
    data.Level = item.Level();
    data.Count = item.Count();
    data.NeedUpgradeCount = max ? -1 : item.GetMaterial();
    data.OriginUpgradeCost = max ? -1 : TableCost(item, item.Level());
    data.DiscountedUpgradeCost = max ? -1 : Discounted(data.OriginUpgradeCost, data.UpgradeBuffValue);
    data.NeedUpgradeCost = max ? -1 : buff ? data.DiscountedUpgradeCost : data.OriginUpgradeCost;
    data.CurrentHasGold = Account::IsOpened() ? Account::Gold() : 0;
    data.Hp = item.GetHp();
    data.NextHp = item.GetHpNext();
    data.Score = item.GetScore();
    data.NextScore = item.GetScoreNext();
    data.IsMaxLevel = max;
    data.IsUpgradable = item.IsUpgradalbe();
    data.HasUpgradeBuff = buff.has_value();
    // The info-only flag need not be looked at again: such a popup hides the upgrade button, so
    // only the top level can restrict here.
    data.RestrictUpgrade = max;
    data.LevelData = UILocale::Data::Formatted(LevelText, Format("<size=150>{0}</size>", data.Level));
    data.HasCountData = CopiesLine(data);
    View::Common::TopView::UpdateCurrency(View::Common::TopView::CurrencyType::Gold, nullptr);
    data.Alter = true;
    // The view draws from the shared data, so it is told only after every field has been set.
    if (const Handle<CellInfoPopView>& view = CastedView()) {
        view->OnUpdateView();
        view->PlayUpgradeEffect();
    }
}

void CellInfoPopInstance::OnBuffExpiration(const Core::EventValues& values) {
    if (!IsOpened()) return;
    // An event that names another buff type is ignored. One without a value, or with a value of
    // another kind, still leads to a new look at the buffs.
    if (!values.IsEmpty() && values[0].Is<Model::Domain::Type::BuffType>() &&
        values[0].As<Model::Domain::Type::BuffType>() != Model::Domain::Type::BuffType::CellUpgradePriceDown_X_Per) {
        return;
    }
    const Ref<CellInfoPopViewData>& data = CastedData();
    if (!data) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellInfoController_BuffExpiration_Null_Param);
    // Another buff of this type may still be running, so the price is worked out again from the
    // table price instead of simply dropping the discount.
    const std::optional<int32_t> buff = UpgradeBuff();
    if (buff) {
        data->UpgradeBuffValue = *buff;
        data->DiscountedUpgradeCost = Discounted(data->OriginUpgradeCost, *buff);
        data->NeedUpgradeCost = data->DiscountedUpgradeCost;
    } else {
        data->DiscountedUpgradeCost = data->OriginUpgradeCost;
        data->NeedUpgradeCost = data->OriginUpgradeCost;
    }
    data->HasUpgradeBuff = buff.has_value();
    // Only the upgrade button and buff label are redrawn; a full update would also set the gauge
    // going.
    if (const Handle<CellInfoPopView>& view = CastedView()) view->CheckSetUpgradable(data->RestrictUpgrade);
}

void CellInfoPop::Show(const ShowParams& params) {
    // The popup is opened on first use. If no instance exists even then, the request is quietly
    // dropped.
    if (!IsOpened()) Open(false, false, false);
    if (const Ref<CellInfoPopInstance>& instance = Current()) instance->Show(params);
}

}
