/*
 * Shows a single gift, either clothes or a parcel box, and leads on to what the player picks.
 * TakeGiftPop::Show stores a Param in the instance, and the instance's Show copies it into the
 * view data and adds the button texts. The view picks the panel and buttons from that data and
 * raises an event for each button. Every button but the outfit preview hides the popup, and Hide
 * is where the caller's completion runs.
 */
#include "features/player/screens/take_gift_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "core/pages/present.h"
#include "engine/ui/controls/button.h"
#include "features/dressroom/model/character_nuvo_helper.h"
#include "features/dressroom/screens/clothes_preview_pop.h"
#include "features/player/screens/take_all_result_pop.h"
#include "view/overlays/fade_helper.h"
#include "widgets/common/cdn/cdn_sprite_component.h"

namespace Program::Presents::PopupController {

using Model::Service::Content::BuiltInAudio;
using Model::Service::Content::CharacterNuvoHelper;
using View::UILocale;
using Codes = Model::Domain::Code::LocaleCode::Codes;

REGISTER_COMPONENT(TakeGiftPopView, localeTitle, iconClothes, iconParcelBox, panelClothes, panelParcelBox, localeDesc,
                   localeNotice, buttonDressroom, localeDressroom, imageDressroomCover, buttonConfirm, localeConfirm,
                   imageConfirmCover, buttonOpen, localeOpen, imageOpenCover, buttonCurrency, localeCurrency,
                   imageCurrencyCover);

namespace {

UILocale::Data Text(Codes code) { return UILocale::Data(static_cast<Model::Domain::TextId>(code)); }

}

// Shared by the four buttons, so that each plays the same click sound before its event is handled.
void TakeGiftPopView::Raise(Event event) {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    DoEvent(event);
}

void TakeGiftPopView::OnCreate() {
    Base::OnCreate();
    buttonDressroom->OnClick().Add({this, [this] { Raise(Event::OnClickInteractionClothes); }});
    buttonConfirm->OnClick().Add({this, [this] { Raise(Event::OnClickConfirm); }});
    buttonOpen->OnClick().Add({this, [this] { Raise(Event::OnClickOpenParcelBox); }});
    buttonCurrency->OnClick().Add({this, [this] { Raise(Event::OnClickCurrency); }});
}

void TakeGiftPopView::SetOnShowTask(Ref<BasePopViewData> value) {
    Base::SetOnShowTask(std::move(value));
    const Ref<TakeGiftPopViewData>& data = ViewData();
    localeTitle->SetDatas(data->localeTitle);
    localeDressroom->SetDatas(data->localeDressroom);
    localeConfirm->SetDatas(data->localeConfirm);
    localeOpen->SetDatas(data->localeOpen);
    localeCurrency->SetDatas(data->localeCurrency);
    // All buttons go off first, since the view may have been shown before with another kind of
    // gift; the code below turns on only those that apply.
    for (const Handle<Engine::Button>& button : {buttonDressroom, buttonConfirm, buttonOpen, buttonCurrency}) {
        button->GetNode()->SetActive(false);
    }
    for (const Handle<Engine::Node>& cover : {imageDressroomCover, imageConfirmCover, imageOpenCover, imageCurrencyCover}) {
        cover->SetActive(false);
    }
    localeDesc->SetDatas(data->localeDesc);
    localeNotice->SetDatas(data->localeNotice);
    const bool isBox = data->viewType == ViewType::ParcelBox;
    panelParcelBox->SetActive(isBox);
    panelClothes->SetActive(!isBox);
    // A box has the open button alone, and returning here means replaceCurrency has no effect on
    // it.
    if (isBox) {
        if (data->cdnSprite) iconParcelBox->Set(data->cdnSprite);
        buttonOpen->GetNode()->SetActive(true);
        return;
    }
    if (data->cdnSprite) iconClothes->Set(data->cdnSprite);
    // Clothes that were replaced by a currency can't be worn, so the two usual buttons give way to
    // the one that shows the amount.
    buttonDressroom->GetNode()->SetActive(!data->replaceCurrency);
    buttonConfirm->GetNode()->SetActive(!data->replaceCurrency);
    buttonCurrency->GetNode()->SetActive(data->replaceCurrency);
}

bool TakeGiftPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    BindEvent(TakeGiftPopView::Event::OnClickInteractionClothes, {this, &TakeGiftPopInstance::OnClickInteractionClothes});
    // Opening and confirming both just hide the popup; whatever should follow, such as the
    // contents of the box, is up to the caller's onComplete.
    BindEvent(TakeGiftPopView::Event::OnClickOpenParcelBox, {this, [] { TakeGiftPop::Hide(); }});
    BindEvent(TakeGiftPopView::Event::OnClickConfirm, {this, [] { TakeGiftPop::Hide(); }});
    BindEvent(TakeGiftPopView::Event::OnClickCurrency, {this, &TakeGiftPopInstance::OnClickCurrency});
    return true;
}

void TakeGiftPopInstance::DestroyPop() {
    // Closes the preview only if it was opened from here, so that one already up before stays.
    if (opendPreview && ClothesPreviewPop::IsOpened()) ClothesPreviewPop::Close();
    GenericBasePop::DestroyPop();
}

bool TakeGiftPopInstance::Show() {
    const Ref<TakeGiftPopViewData>& data = CastedData();
    data->viewType = param.isClothes ? TakeGiftPopViewData::ViewType::Clothes : TakeGiftPopViewData::ViewType::ParcelBox;
    data->replaceCurrency = param.replaceCurrency;
    data->cdnSprite = param.cdnSprite;
    data->localeTitle = param.localeTitle;
    data->localeDesc = param.localeDescription;
    data->localeNotice = param.localeNotice;
    // The same button either previews the outfit or goes to the dress room, and its text follows
    // the test that OnClickInteractionClothes makes.
    data->localeDressroom = Text(param.preWearing ? Codes::DRESSROOM_POP_INFO_BTN_PREVIEW : Codes::MAILBOX_POP_BTN_CLOTHES);
    data->localeConfirm = Text(Codes::MAILBOX_POP_BTN_OK);
    data->localeOpen = Text(Codes::MAILBOX_POP_BTN_OPEN);
    data->localeCurrency = Text(Codes::COMMON_OK);
    BuiltInAudio::Play(BuiltInAudio::ReceiveAll_Appear);
    return BasePop::Show();
}

void TakeGiftPopInstance::Hide() {
    BasePop::Hide();
    // The callback is taken out of param before it runs. A second Hide then finds nothing to call,
    // and a callback that shows another gift can set a new param without having it cleared
    // afterwards.
    if (const Delegate<void()> done = std::exchange(param.onComplete, nullptr)) done();
}

void TakeGiftPopInstance::OnClickInteractionClothes() {
    if (param.preWearing) {
        // Has to be checked before Show below, after which the preview would count as open in
        // either case.
        if (!ClothesPreviewPop::IsOpened()) opendPreview = true;
        ClothesPreviewPopViewData preview;
        preview.IsFullSet = param.preWearing->IsFullset();
        preview.LookData = CharacterNuvoHelper::CreateLookData(true, *param.preWearing);
        ClothesPreviewPop::Show(preview);
        return;
    }
    // Hiding comes first, so onComplete has run before the fade to the dress room starts.
    TakeGiftPop::Hide();
    View::FadeHelper::ShowTipFade(0.35f, [] {
        Core::Present::OpenNextPresent(Core::PresentType("Dressroom"), Core::Present::LoadRuleData::FlushGarbage);
    });
}

void TakeGiftPopInstance::OnClickCurrency() {
    // Copied before Hide, because onComplete runs inside it and may replace param with that of
    // another gift.
    const CurrencyType type = param.replaceType;
    const int32_t quantity = param.replaceQuantity;
    TakeGiftPop::Hide();
    // Nothing to count up. Otherwise a FashionCoupon with quantity 30 opens the result popup with
    // a couponCount of 30 and the coupon notice.
    if (type == CurrencyType::None || quantity < 1) return;
    TakeAllResultPop::Show(TakeAllResultPop::RefreshData::From(type, quantity, Text(Codes::MAILBOX_FASHION_COUPON)));
}

void TakeGiftPop::Show(Param param) {
    if (!IsOpened()) Open(true, false, false);
    const Ref<TakeGiftPopInstance>& instance = Current();
    if (!instance) return;
    // Show reads everything from param, so it has to be set first.
    instance->SetParam(std::move(param));
    instance->Show();
}

}
