#pragma once

#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"

namespace Engine {
class Text;
class RectTransform;
}

namespace Program::Presents::PopupController {

/// One position of the staff roll and the names under it.
struct StaffRollViewData {
    std::string title;
    List<std::string> names;
};

struct StaffRollPopViewData : BasePopViewData {
    List<StaffRollViewData> staffRollViewDatas;
};

/// The staff roll, rolling upward by itself.
class StaffRollPopView : public GenericBasePopView<StaffRollPopViewData> {
    COMPONENT(StaffRollPopView, GenericBasePopView<StaffRollPopViewData>);

public:
    void SetOnShowTask(Ref<BasePopViewData> data) override;
    void Play();
    void Stop();
    /// The roll as its text: each title, the names under it, and a blank line between positions.
    static std::string Compose(const List<StaffRollViewData>& rows);

private:
    Task Roll();

    Handle<Engine::Text> rollText;
    Handle<Engine::RectTransform> content;
    float scrollSpeed = 90;
    TaskHandle playTask;
};

class StaffRollPopInstance : public GenericBasePop<StaffRollPopView, StaffRollPopViewData> {
public:
    bool Show() override;
    void Hide() override;
    using BasePop::Show;

    /// Every position of the credits, then "And" with the player's own nickname.
    static List<StaffRollViewData> MakeRows();

protected:
    std::string TemplatePath() const override { return "settings/popup/staff_roll_pop_view"; }
    bool CreatePop() override;
};

class StaffRollPop : public StaticPop<StaffRollPopInstance> {
public:
    /// Builds the roll anew at each opening, and lets it go when it hides.
    static void ShowOnce();
};

}
