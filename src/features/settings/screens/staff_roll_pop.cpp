#include "features/settings/screens/staff_roll_pop.h"

#include "engine/ui/text.h"
#include "features/player/model/user_item.h"
#include "features/stage/model/credits.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "popup/base/pop_event.h"
#include "engine/scene/frame_time.h"

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Extension::Lumo3D::CoroutineTaskManager;

REGISTER_COMPONENT(StaffRollPopView, rollText, content, scrollSpeed);

std::string StaffRollPopView::Compose(const List<StaffRollViewData>& rows) {
    std::string text;
    for (const StaffRollViewData& row : rows) {
        if (!text.empty()) text += "\n\n";
        text += "<b>" + row.title + "</b>";
        for (const std::string& name : row.names) text += "\n" + name;
    }
    return text;
}

void StaffRollPopView::SetOnShowTask(Ref<BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    if (ViewData()) rollText->SetText(Compose(ViewData()->staffRollViewDatas));
}

void StaffRollPopView::Play() {
    Stop();
    playTask = CoroutineTaskManager::AddTask(Roll());
}

void StaffRollPopView::Stop() {
    if (playTask) CoroutineTaskManager::RemoveTask(playTask);
    playTask = nullptr;
}

Task StaffRollPopView::Roll() {
    // The roll starts below the window and stops once its end has come up.
    const float start = -content->Parent()->Height();
    content->SetAnchoredPosition({0, start});
    while (true) {
        co_await NextFrame();
        const float end = rollText->PreferredHeight();
        const float y = content->AnchoredPosition().y;
        if (y < end) content->SetAnchoredPosition({0, y + scrollSpeed * Engine::FrameTime::Delta()});
    }
}

List<StaffRollViewData> StaffRollPopInstance::MakeRows() {
    List<StaffRollViewData> rows;
    if (Credits::IsOpened()) {
        for (const Ref<Credits>& position : Credits::Datas()) {
            if (!position) continue;
            StaffRollViewData row{.title = position->PositioName()};
            for (int index = 0; index < position->GetMembersCount(); ++index) {
                if (const auto member = position->GetMemberAt(index)) row.names.Add(member->name);
            }
            rows.Add(std::move(row));
        }
    }
    const Ref<UserItem> mine = UserItem::IsOpened() ? UserItem::GetMyData() : nullptr;
    rows.Add({.title = "And", .names = {mine ? mine->NickName() : std::string()}});
    return rows;
}

bool StaffRollPopInstance::CreatePop() {
    if (CastedData()) CastedData()->staffRollViewDatas = MakeRows();
    return GenericBasePop::CreatePop();
}

bool StaffRollPopInstance::Show() {
    const bool shown = BasePop::Show();
    if (shown && CastedView()) CastedView()->Play();
    return shown;
}

void StaffRollPopInstance::Hide() {
    if (CastedView()) CastedView()->Stop();
    BasePop::Hide();
}

namespace {

void CloseWhenHidden() {
    if (const Ref<PopEvent> hidden = StaffRollPop::OnHideEvent()) hidden->Remove(&CloseWhenHidden);
    StaffRollPop::Close();
}

}

void StaffRollPop::ShowOnce() {
    Open(true, false);
    if (const Ref<PopEvent> hidden = OnHideEvent()) hidden->Add(&CloseWhenHidden);
    Show();
}

}
