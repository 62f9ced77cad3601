/*
 * Shows one clothes item in a popup: a presenter turns a request object into view data, and a view
 * draws that data and raises events for presses. An opener fills the refresh data and calls Show,
 * which starts a one-second clock, rebuilds the view data and then shows the view. Ownership
 * decides most branches: an owned item brings its own buffs with their remaining time, while one
 * not owned is drawn locked, with buffs made from its definition. The clock and the favourite
 * refresh both change the shared view data first, then have the view redraw only the part
 * concerned.
 */
#include "features/dressroom/screens/clothes_info_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "core/analytics/client_error_log_handler.h"
#include "engine/assets/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "features/dressroom/model/character_nuvo_helper.h"
#include "features/dressroom/screens/clothes_preview_pop.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/format.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/common/utility/view_utility.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Extension::Lumo3D::CoroutineTaskManager;
using Model::Service::Implement::ClientErrorLogHandler;
using View::UILocale;
using View::Extensions::ViewUtility;
using Codes = Model::Domain::Code::LocaleCode::Codes;
using Error = Model::Domain::Type::AnalystClientErrorCode;
using PartsType = Clothes::PartsType;
using TextId = Model::Domain::TextId;

REGISTER_COMPONENT(ClothesInfoPopView, groupLockText, groupLockDresscode, textTitle, textName, textDescription,
                   textTitleBuff, textPreview, textPuttingOn, imageBG, imageThumbnailNormal, imageThumbnailFullset,
                   effectAnimFullset, goDresscodeStyle, goDresscodeHashTag1, goDresscodeHashTag2,
                   imageDresscodeBGStyle, imageDresscodeBGHashTag1, imageDresscodeBGHashTag2, imageDresscodeStyle,
                   textDresscodeStyle, textDresscodeHashTag1, textDresscodeHashTag2, buffs, buffFXs, goBuffEmpty,
                   textBuffEmpty, goPlace, imagePlace, textPlace, buttonPreview, buttonPuttingOn,
                   goPuttingOnCoverDisable, buttonFavorite, imageFavorite, imageLock);

namespace {

UILocale::Data Text(Codes code) { return UILocale::Data(static_cast<TextId>(code)); }

/// The tag form around a text of the table; empty for a code that names none.
UILocale::Data Tag(int64_t code) {
    // SetViewData passes -1 when there is no item; the Empty returned here is what makes
    // ShowHashTag hide the row. Code 0 is not negative, so it is still looked up.
    if (code < 0) return UILocale::Data::Empty();
    return UILocale::Data::Formatted(static_cast<TextId>(Codes::CLOTHES_TAG_FORM), UILocale::Value(static_cast<TextId>(code)));
}

/// The kinds of buff have no pictures of their own yet; a row without one would show a hole.
Ref<CdnHelper::CdnSprite> BuffIcon(const Ref<BuffItem>& buff) {
    if (buff->GetBuff() && buff->GetBuff()->CdnSprite()) return buff->GetBuff()->CdnSprite();
    static const char* const fallback = "item/star";
    const Ref<Engine::Sprite> sprite = Engine::Resources::Load<Engine::Sprite>(fallback);
    // If the packaged picture cannot be loaded either, the entry simply carries no sprite.
    return sprite ? MakeRef<CdnHelper::CdnSprite>(sprite) : nullptr;
}

// An unset node is skipped, so a layout may leave out nodes that are reached only through here.
void SetShown(const Handle<Engine::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}

void ClothesInfoPopClothesInfo::Close() {
    spriteThumbnail = nullptr;
    for (std::optional<BuffData>& entry : buffDatas) {
        // Each held entry gets its Close before it is emptied; the texts and the other flags keep
        // their values.
        if (entry) entry->Close();
        entry.reset();
    }
    buffUsing = {};
}

// Leaves `info` without a value, which is why the readers test it first and SetViewData creates it
// again.
void ClothesInfoPopViewData::Close() {
    if (info) info->Close();
    info.reset();
}

void ClothesInfoPopView::OnCreate() {
    Base::OnCreate();
    buttonPreview->OnClick().Add({this, [this] {
                                      BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                      DoEvent(Event::ClickButtonPreview);
                                  }});
    buttonPuttingOn->OnClick().Add({this, &ClothesInfoPopView::OnClickPuttingOn});
    buttonFavorite->OnClick().Add({this, &ClothesInfoPopView::OnClickFavorite});
}

void ClothesInfoPopView::OnClickCloseButton() {
    // A press that comes while the view takes no input is dropped, without sound or event.
    if (!Interactable()) return;
    BuiltInAudio::Play(BuiltInAudio::ReturnButton);
    DoEvent(Event::ClickButtonCancel);
}

// The flag is read at the moment of the press. When it is set the button acts as a close button:
// it raises the cancel event, which the presenter binds to Hide.
void ClothesInfoPopView::OnClickPuttingOn() {
    const Ref<Data>& data = ViewData();
    if (data && data->buttonDisablePuttingOn) {
        BuiltInAudio::Play(BuiltInAudio::NormalButton);
        DoEvent(Event::ClickButtonCancel);
        return;
    }
    DoEvent(Event::ClickButtonPuttingOn);
}

void ClothesInfoPopView::OnClickFavorite() {
    const Ref<Data>& data = ViewData();
    // An item not owned cannot be marked, so the press is dropped. Otherwise only the event is
    // raised; the picture changes when RefreshFavorite is called.
    if (data && !data->locked) DoEvent(Event::ClickButtonFavorite);
}

void ClothesInfoPopView::OnDestroy() {
    groupLockText = groupLockDresscode = nullptr;
    textTitle = textName = textDescription = textTitleBuff = textPreview = textPuttingOn = nullptr;
    imageBG = imageDresscodeBGStyle = imageDresscodeBGHashTag1 = imageDresscodeBGHashTag2 = nullptr;
    imageDresscodeStyle = imagePlace = imageFavorite = nullptr;
    imageThumbnailNormal = imageThumbnailFullset = nullptr;
    effectAnimFullset = goDresscodeStyle = goDresscodeHashTag1 = goDresscodeHashTag2 = nullptr;
    textDresscodeStyle = textDresscodeHashTag1 = textDresscodeHashTag2 = textBuffEmpty = textPlace = nullptr;
    buffs.Clear();
    buffFXs.Clear();
    goBuffEmpty = goPlace = goPuttingOnCoverDisable = imageLock = nullptr;
    buttonPreview = buttonPuttingOn = buttonFavorite = nullptr;
    Base::OnDestroy();
}

void ClothesInfoPopView::SetOnShowTask(Ref<BasePopViewData> data) {
    // The parameter is moved from here, so everything below reads the data through ViewData.
    Base::SetOnShowTask(std::move(data));
    if (!ViewData() || !ViewData()->info) return;
    RefreshClothesInfo();
    SetShown(effectAnimFullset, ViewData()->fullset);
    // The popup is kept between shows, so its place among its siblings is renewed each time.
    GetNode()->SetAsLastSibling();
}

// Row, background and text are written in both cases because the view is reused: a row hidden for
// one item must come back for the next. An empty tag gives background index 2 (Empty); a present
// second tag gives 1 (Special).
void ClothesInfoPopView::ShowHashTag(const Handle<Engine::Node>& row,
                                     const Handle<::Extension::Lumo3D::UI::IndexedImage>& bg,
                                     const Handle<UILocale>& text, const UILocale::Data& tag, DresscodeBG shown) {
    const bool present = !UILocale::Data::IsEmpty(tag);
    SetShown(row, present);
    bg->ChangeIndex(static_cast<int>(present ? shown : DresscodeBG::Empty));
    text->SetDatas(present ? tag : UILocale::Data::Empty());
}

void ClothesInfoPopView::RefreshClothesInfo() {
    const Ref<Data>& data = ViewData();
    if (!data || !data->info) return;
    const ClothesInfo& info = *data->info;

    textTitle->SetDatas(data->localeTitle);
    textTitleBuff->SetDatas(data->localeBuff);
    textPreview->SetDatas(data->localePreview);
    textPuttingOn->SetDatas(data->localePuttingOn);
    // Disabled only changes the label and what a press does; the button always takes the touch.
    buttonPuttingOn->SetInteractable(true);
    SetShown(goPuttingOnCoverDisable, false);

    textName->SetDatas(info.localeName);
    textDescription->SetDatas(info.localeDescription);

    if (info.spriteThumbnail) {
        // The full-set picture waits until the normal one reports success. By then the popup may
        // hold another item or none, so the callback reads the current data again instead of
        // keeping the sprite it started with.
        imageThumbnailNormal->Set(info.spriteThumbnail, Delegate<void(bool)>{this, [this](bool loaded) {
                                      const Ref<Data>& shown = ViewData();
                                      if (loaded && shown && shown->info && shown->info->spriteThumbnail) {
                                          imageThumbnailFullset->Set(shown->info->spriteThumbnail);
                                      }
                                  }});
    }

    SetShown(goDresscodeStyle, true);
    imageDresscodeBGStyle->ChangeIndex(static_cast<int>(DresscodeBG::Normal));
    // The numeric value of the style picks the picture, so the image list must follow the order of
    // StyleType.
    imageDresscodeStyle->ChangeIndex(static_cast<int>(info.style));
    textDresscodeStyle->SetDatas(info.localeStyle);
    ShowHashTag(goDresscodeHashTag1, imageDresscodeBGHashTag1, textDresscodeHashTag1, info.localeHashTag1,
                DresscodeBG::Normal);
    ShowHashTag(goDresscodeHashTag2, imageDresscodeBGHashTag2, textDresscodeHashTag2, info.localeHashTag2,
                DresscodeBG::Special);

    // Full alpha is written back for an owned item, since the groups keep the dimming of a locked
    // one shown before.
    const float dim = data->locked ? 0.45f : 1.0f;
    groupLockText->SetAlpha(dim);
    groupLockDresscode->SetAlpha(dim);

    // A row without an entry stays active and is handed null. `none` survives only if no entry is
    // filled: with just the first one set it turns false there, and the notice for no buffs is
    // hidden.
    bool none = true;
    for (int i = 0; i < Data::BuffCount; ++i) {
        const std::optional<ClothesInfo::BuffData>& entry = info.buffDatas[static_cast<size_t>(i)];
        if (i < buffs.Count() && buffs[i]) {
            buffs[i]->GetNode()->SetActive(true);
            buffs[i]->Refresh(entry ? &*entry : nullptr);
        }
        // This pass also reaches the empty entries, which OnRefreshBuffRemainTime skips; its call
        // at the end then switches off the effects of expired or locked buffs.
        if (i < buffFXs.Count()) SetShown(buffFXs[i], info.buffUsing[static_cast<size_t>(i)]);
        none = none && !entry;
    }
    textBuffEmpty->SetDatas(info.localeBuffEmpty);
    SetShown(goBuffEmpty, none);

    SetShown(goPlace, data->locked);
    imagePlace->SetAutoNativeSize(true);
    imagePlace->ChangeIndex(info.place);
    textPlace->SetDatas(info.localePlace);

    OnRefreshFavorite();
    imageBG->ChangeIndex(info.isFullset ? 1 : 0);
    OnRefreshBuffRemainTime();
}

// The lock and the favourite mark exclude each other. On a locked item `isFavorite` is not read at
// all, so a value left from an earlier item does not show.
void ClothesInfoPopView::OnRefreshFavorite() {
    const Ref<Data>& data = ViewData();
    if (!data || !data->info) return;
    if (data->locked) {
        SetShown(imageFavorite->GetNode(), false);
        SetShown(imageLock, true);
        return;
    }
    imageFavorite->ChangeIndex(data->info->isFavorite ? 0 : 1);
    SetShown(imageFavorite->GetNode(), true);
    SetShown(imageLock, false);
}

// Touches only the time texts and effects, so the clock can call it each second without a full
// redraw. `buffUsing` is computed once a show, hence the extra tests: a buff that was the biggest
// and has just run out gives true && !true, and its effect goes dark at that tick.
void ClothesInfoPopView::OnRefreshBuffRemainTime() {
    const Ref<Data>& data = ViewData();
    if (!data || !data->info) return;
    const ClothesInfo& info = *data->info;
    for (int i = 0; i < Data::BuffCount; ++i) {
        const std::optional<ClothesInfo::BuffData>& entry = info.buffDatas[static_cast<size_t>(i)];
        if (!entry) continue;
        if (i < buffs.Count() && buffs[i]) buffs[i]->RefreshTimeText(*entry);
        if (i < buffFXs.Count()) {
            SetShown(buffFXs[i], info.buffUsing[static_cast<size_t>(i)] && !entry->expired && !entry->locked);
        }
    }
}

bool ClothesInfoPopInstance::IsAccessory(PartsType parts) {
    return parts == PartsType::Accessory_Body || parts == PartsType::Accessory_Hand || parts == PartsType::Accessory_Face;
}

bool ClothesInfoPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    BindEvent(ClothesInfoPopView::Event::ClickButtonPreview, {this, &ClothesInfoPopInstance::OnRefreshPreviewNuvo});
    // Cancel comes from the close button and also from the put-on button while that one is
    // disabled.
    BindEvent(ClothesInfoPopView::Event::ClickButtonCancel, {this, [this] { Hide(); }});
    return true;
}

void ClothesInfoPopInstance::DestroyPop() {
    // The clock goes first, so that no tick reaches a popup being torn down.
    CoroutineTaskManager::RemoveTask(buffTimeTask);
    if (ClothesPreviewPop::IsOpened()) ClothesPreviewPop::Close();
    GenericBasePop::DestroyPop();
}

// The old task is removed first, so showing again while open does not leave two clocks ticking.
// The view data must be ready before the base shows the view. If the base refuses but the popup is
// still visible from before, the clock is kept.
bool ClothesInfoPopInstance::Show() {
    CoroutineTaskManager::RemoveTask(buffTimeTask);
    buffTimeTask = CoroutineTaskManager::AddTask(OnUpdateBuffRemainTime());
    SetViewData();
    const bool shown = BasePop::Show();
    // A show that did not happen leaves no clock running behind it.
    if (!shown && !IsShown()) CoroutineTaskManager::RemoveTask(buffTimeTask);
    return shown;
}

// The selected item and the refresh data are kept, so they can still be asked for after hiding.
void ClothesInfoPopInstance::Hide() {
    BasePop::Hide();
    CoroutineTaskManager::RemoveTask(buffTimeTask);
}

// Changes the view data only. The next Show reads the mark from the owned item again, so the
// caller must update the item itself as well.
void ClothesInfoPopInstance::RefreshFavorite(bool favorite) {
    const Ref<ClothesInfoPopViewData>& data = CastedData();
    if (!CastedView() || !data || !data->info) return;
    data->info->isFavorite = favorite;
    CastedView()->OnRefreshFavorite();
}

// The order matters: the owned item is looked up first, because `locked`, ShownBuffs and
// FillBuffTime all depend on it, and the preview buffs must exist before the entries are filled.
void ClothesInfoPopInstance::SetViewData() {
    const Ref<ClothesInfoPopViewData>& data = CastedData();
    if (!data) return;
    if (!data->info) data->info.emplace();
    selectedClothes = refreshData->clothes;
    // Null here means not owned and leads to the locked display. While ClothesItem is not opened,
    // every piece counts as not owned.
    selectedClothesItem = selectedClothes && ClothesItem::IsOpened() ? ClothesItem::GetData(selectedClothes->Code()) : nullptr;
    if (refreshData->previewWearing) {
        // The outfit is copied into the presenter's own object, which a later press of the preview
        // button uses; without one, the outfit of the previous show is cleared.
        previewWearing->CopyFrom(*refreshData->previewWearing);
    } else {
        previewWearing->Reset();
    }
    // Cleared on each show, so an owned item leaves no preview buffs behind. Positions are kept
    // and gaps stay null; an expiry of 90 minutes becomes a span of an hour and a half.
    previewBuffs = {};
    if (!selectedClothesItem && selectedClothes) {
        for (size_t i = 0; i < previewBuffs.size(); ++i) {
            const auto& wear = selectedClothes->BuffItems()[i];
            if (wear) previewBuffs[i] = MakeRef<BuffItem>(wear->code, wear->value, true, TimeSpan::FromMinutes(wear->expireMinutes));
        }
    }

    const PartsType parts = selectedClothes ? selectedClothes->Parts() : PartsType::None;
    data->locked = !selectedClothesItem;
    data->localeTitle = Text(Codes::DRESSROOM_POP_INFO_TITLE);
    data->localePreview = Text(Codes::DRESSROOM_POP_INFO_BTN_PREVIEW);
    data->buttonDisablePuttingOn = false;
    data->fullset = parts == PartsType::Fullset;
    data->isOnlyInfo = refreshData->isOnlyInfo;
    RefreshBuffArea();

    // The first match wins. An owned, worn accessory offers to be taken off, but with `isOnlyInfo`
    // set the same accessory reads as equipped and a press closes the popup. Other worn pieces
    // also only close it.
    if (data->locked || data->isOnlyInfo) {
        data->localePuttingOn = Text(Codes::DRESSROOM_POP_INFO_BTN_EQUIPPED);
        data->buttonDisablePuttingOn = true;
    } else if (refreshData->alreadyWearing) {
        if (refreshData->isAccessory) {
            data->localePuttingOn = Text(Codes::DRESSROOM_POP_INFO_BTN_OFF);
        } else {
            data->localePuttingOn = Text(Codes::DRESSROOM_POP_INFO_BTN_EQUIPPED);
            data->buttonDisablePuttingOn = true;
        }
    } else {
        data->localePuttingOn = Text(Codes::DRESSROOM_POP_INFO_BTN_EQUIP);
    }

    ClothesInfoPopViewData::ClothesInfo& info = *data->info;
    info.spriteThumbnail = selectedClothes ? selectedClothes->CdnSpriteThumbnail() : nullptr;
    info.localeName = selectedClothes ? UILocale::Data(static_cast<TextId>(selectedClothes->LocaleName())) : UILocale::Data::Empty();
    info.localeDescription =
        selectedClothes ? UILocale::Data(static_cast<TextId>(selectedClothes->LocaleDesc())) : UILocale::Data::Empty();
    info.style = selectedClothes ? selectedClothes->Style() : Clothes::StyleType::Ordinary;
    info.localeStyle = Tag(Clothes::GetStyleLocale(info.style));
    info.localeHashTag1 = Tag(selectedClothes ? selectedClothes->HashTag1Code() : -1);
    info.localeHashTag2 = Tag(selectedClothes ? selectedClothes->HashTag2Code() : -1);

    // The view data outlives a show; without this, an item with fewer buffs would keep the last
    // entries of the one before.
    for (std::optional<ClothesInfoPopViewData::BuffData>& entry : info.buffDatas) {
        if (entry) entry->Close();
        entry.reset();
    }
    // `next` moves on only for a real buff, so positions null, A, B fill entry 0 with A and entry
    // 1 with B. It cannot run past the end, as both arrays have the same size.
    size_t next = 0;
    for (const Ref<BuffItem>& buff : ShownBuffs()) {
        if (!buff) continue;
        ClothesInfoPopViewData::BuffData& entry = info.buffDatas[next++].emplace();
        entry.cdnSprite = BuffIcon(buff);
        entry.special = buff->IsSpecial();
        entry.value = UILocale::Data::Formatted(buff->DescValue(), Format("{0}", buff->UIValue()));
        entry.name = UILocale::Data(buff->Description());
        FillBuffTime(entry, buff);
        entry.locked = data->locked;
    }
    info.buffUsing = {};
    // Skips the same gaps in the same order, so that each flag lands on the index of its buff's
    // entry.
    next = 0;
    for (const Ref<BuffItem>& buff : ShownBuffs()) {
        if (!buff) continue;
        info.buffUsing[next++] = BuffItem::IsOpened() && BuffItem::IsBiggestBuffItem(buff);
    }

    if (selectedClothesItem) info.isFavorite = selectedClothesItem->IsFavorite();
    info.isFullset = data->fullset;
    info.place = selectedClothes ? selectedClothes->UnlockIcon() : 0;
    info.localePlace = selectedClothes ? UILocale::Data(static_cast<TextId>(selectedClothes->LocaleUnlockMessage()))
                                       : UILocale::Data::Empty();
    info.localeBuffEmpty = Text(Codes::DRESSROOM_POP_INFO_LOCKED_BUFF);
}

void ClothesInfoPopInstance::RefreshBuffArea() { CastedData()->localeBuff = Text(Codes::DRESSROOM_POP_INFO_BUFF_TITLE); }

// An owned item is asked for its buffs on each call, while the preview buffs stay fixed for the
// show. Either way positions may be null, and callers must skip them.
std::array<Ref<BuffItem>, ClothesInfoPopViewData::BuffCount> ClothesInfoPopInstance::ShownBuffs() const {
    return selectedClothesItem ? selectedClothesItem->WearBuffs() : previewBuffs;
}

// A buff that is only promised has no end to count down to, so it gets no time text and does not
// expire.
void ClothesInfoPopInstance::FillBuffTime(ClothesInfoPopViewData::BuffData& entry, const Ref<BuffItem>& buff) const {
    if (selectedClothesItem) {
        entry.time = RemainTime(buff);
        entry.expired = buff->IsDurationFinished();
    } else {
        entry.time = UILocale::Data::Empty();
        entry.expired = false;
    }
}

UILocale::Data ClothesInfoPopInstance::RemainTime(const Ref<BuffItem>& buff) {
    return ViewUtility::LocaleTimeRemainClothes(false, buff->EndAt()).ToData();
}

// Repeats the packing of SetViewData, so it relies on the buffs keeping their order since the
// show. The index advances even when the entry is empty, and a buff beyond the filled entries is
// left out until the next show.
void ClothesInfoPopInstance::RefreshBuffRemainTime() {
    const Ref<ClothesInfoPopViewData>& data = CastedData();
    if (!data || !data->info || !selectedClothes) return;
    size_t i = 0;
    for (const Ref<BuffItem>& buff : ShownBuffs()) {
        if (!buff) continue;
        if (std::optional<ClothesInfoPopViewData::BuffData>& entry = data->info->buffDatas[i++]) FillBuffTime(*entry, buff);
    }
    if (CastedView()) CastedView()->OnRefreshBuffRemainTime();
}

// The loop has no end of its own and stops only when its task is removed. It waits first, since
// the show has just filled in the times.
Task ClothesInfoPopInstance::OnUpdateBuffRemainTime() {
    while (true) {
        co_await Seconds(1);
        RefreshBuffRemainTime();
    }
}

void ClothesInfoPopInstance::OnRefreshPreviewNuvo() {
    ClothesPreviewPopViewData preview;
    preview.IsFullSet = previewWearing->IsFullset();
    preview.LookData = CharacterNuvoHelper::CreateLookData(true, *previewWearing);
    ClothesPreviewPop::Show(preview);
}

// Opening may still leave no instance, so callers check Current() again afterwards.
void ClothesInfoPop::EnsureOpened() {
    if (!Current()) Open(false, false);
}

void ClothesInfoPop::ShowOnlyInfo(const Ref<Clothes>& clothes) {
    if (!clothes) {
        ClientErrorLogHandler::OnErrorLog(Error::ClothesInfoPop_ShowOnlyInfo_clothes);
        return;
    }
    EnsureOpened();
    const Ref<ClothesInfoPopInstance>& instance = Current();
    if (!instance) return;
    // A fresh object takes the copy, so putting the piece on below works on it and not on the
    // slot's own outfit object.
    const auto preview = MakeRef<ClothesSlot::PartsItems>();
    // Without an outfit in use the piece is previewed over the packaged outfit.
    if (const Ref<ClothesSlot> slot = ClothesSlot::IsOpened() ? ClothesSlot::GetSelectedSlot(false) : nullptr) {
        preview->CopyFrom(slot->PartsItem());
    } else {
        preview->InitDefaultClothes();
    }
    // Must follow the base outfit, which would otherwise overwrite the piece just put on.
    preview->ProcessPuttingOn(clothes);
    // One refresh object serves every opener, so all five fields are written; one left out would
    // carry over from the previous show.
    RefreshData& refresh = *instance->GetRefreshData();
    refresh.alreadyWearing = false;
    refresh.isOnlyInfo = true;
    refresh.isAccessory = ClothesInfoPopInstance::IsAccessory(clothes->Parts());
    refresh.clothes = clothes;
    refresh.previewWearing = preview;
    Show();
}

// May return null if opening fails. Fill the result before calling Show, which is when it is read.
Ref<ClothesInfoPop::RefreshData> ClothesInfoPop::GetRefreshData() {
    EnsureOpened();
    return Current() ? Current()->GetRefreshData() : nullptr;
}

Ref<Clothes> ClothesInfoPop::GetSelectedClothes() {
    EnsureOpened();
    return Current() ? Current()->SelectedClothes() : nullptr;
}

void ClothesInfoPop::RefreshFavorite(bool favorite) {
    EnsureOpened();
    if (Current()) Current()->RefreshFavorite(favorite);
}

}
