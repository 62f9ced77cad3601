#pragma once

#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"

namespace Engine {
class Button;
class InputField;
}

namespace Program::Presents::PopupController {

/// The coupon serial, typed into fields that join in order.
class CouponPopView : public GenericBasePopView<BasePopViewData> {
    COMPONENT(CouponPopView, GenericBasePopView<BasePopViewData>);

public:
    enum class Event { onClick_use };

    void OnCreate() override;
    void SetOnShowTask(Ref<BasePopViewData> data) override;
    /// The fields' texts joined, untrimmed.
    std::string GetSerial() const;
    std::string GetCouponNumber(int index) const;
    void RefreshUseBtnDisableMask();

private:
    List<Handle<Engine::InputField>> inputFields;
    Handle<Engine::Button> useButton;
    Handle<Engine::Node> useBtnDisableMask;
    List<bool> isValids;
};

class CouponPopInstance : public GenericBasePop<CouponPopView, BasePopViewData> {
protected:
    std::string TemplatePath() const override { return "settings/popup/coupon_pop_view"; }
    bool CreatePop() override;
};

class CouponPop : public DynamicPop<CouponPopInstance> {
public:
    static void Show();
};

}
