#include "features/settings/screens/coupon_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "content/services/locale.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "features/player/model/coupon.h"
#include "popup/system/system_pop.h"
#include "view/validation/text_valid_check_helper.h"

namespace Program::Presents::PopupController {

using Model::Service::Content::BuiltInAudio;

using Model::Service::Content::Coupon;
using Model::Service::Content::Locale;

REGISTER_COMPONENT(CouponPopView, inputFields, useButton, useBtnDisableMask);

void CouponPopView::OnCreate() {
    Base::OnCreate();
    isValids.Clear();
    for (int index = 0; index < inputFields.Count(); ++index) {
        isValids.Add(false);
        inputFields[index]->OnValueChanged().Add({this, [this, index](const std::string& text) {
                                                      std::string trimmed = text;
                                                      Helper::TextValidCheckHelper::Trim(trimmed);
                                                      isValids[index] = !trimmed.empty();
                                                      RefreshUseBtnDisableMask();
                                                  }});
    }
    RaiseOnClick(useButton, Event::onClick_use);
}

void CouponPopView::SetOnShowTask(Ref<BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    for (int index = 0; index < inputFields.Count(); ++index) {
        inputFields[index]->SetTextWithoutNotify("");
        isValids[index] = false;
    }
    useBtnDisableMask->SetActive(true);
}

std::string CouponPopView::GetSerial() const {
    std::string serial;
    for (const Handle<Engine::InputField>& field : inputFields) serial += field->GetText();
    return serial;
}

std::string CouponPopView::GetCouponNumber(int index) const {
    return inputFields.HasIndex(index) ? inputFields[index]->GetText() : std::string();
}

void CouponPopView::RefreshUseBtnDisableMask() {
    useBtnDisableMask->SetActive(isValids.Exists([](bool valid) { return !valid; }));
}

bool CouponPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    BindEvent(CouponPopView::Event::onClick_use, {this, [this] {
                  BuiltInAudio::Play(BuiltInAudio::NormalButton);
                  Coupon::Use(CastedView()->GetSerial(), {this, [this](Coupon::Result result) {
                                  using Result = Coupon::Result;
                                  Model::Domain::TextId title = 90004002, message = -1;
                                  std::string extra;
                                  switch (result) {
                                      case Result::OK: title = 90003001, message = 90003002; break;
                                      case Result::ALREADY_USED_COUPON: title = 90004002; break;
                                      case Result::ALREADY_APPLICANT_CAMPAIGN: title = 90004006; break;
                                      case Result::NOT_EXISTS_COUPON: title = 90004001; break;
                                      case Result::COUPON_EXPIRED: title = 90004003; break;
                                      case Result::COOLTIME: title = 90004004, message = 90004005; break;
                                      default:
                                          extra = result == Result::EXCEPT ? std::string("EXCEPT")
                                                                           : std::to_string(static_cast<int>(result));
                                  }
                                  SystemPop::Show(Locale::Get(title), message < 0 ? std::string() : Locale::Get(message),
                                                  SystemPopBtnStyle::Ok, true, {}, extra);
                                  Hide();
                              }});
              }});
    return true;
}

void CouponPop::Show() {
    Open(true, false, false);
    DynamicPop::Show(true, false, false);
}

}
