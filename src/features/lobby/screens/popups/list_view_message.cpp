/*
 * Fills the mailbox's recycled rows, keeps their Take buttons in step with expiry and runs the
 * animations that remove rows. A Take travels upwards: the row raises its message's instance id,
 * MessageRows passes it to the list unless a removal is running, and the list raises it for its
 * owner. Removals are carried out by the scroller's extension; when one completes, the caller's
 * callback runs first and the list's RemoveAnimationComplete event follows.
 */
#include "features/lobby/screens/popups/list_view_message.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/ui/controls/button.h"
#include "net/net_time.h"
#include "runtime/format.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/common/utility/view_utility.h"

namespace Program::Presents::PopupController {

using Model::Service::Content::BuiltInAudio;
using View::Extensions::ViewUtility;

REGISTER_COMPONENT(ListViewMessageItemView, icon, localeTitle, localeDesc, localeDescCount, panelText, localeDesc2,
                   localeTimeRemain, buttonTake, localeTake);
REGISTER_COMPONENT(ListViewMessage);

// The rows.

class MessageRowFill
    : public View::Common::GenericCellController<ListViewMessageDatas, Ref<ListViewMessageItemViewData>> {
public:
    using GenericCellController::GenericCellController;

protected:
    void UpdateView(int, const Ref<ListViewMessageItemViewData>& data, int, int) override {
        // Null data leaves the cell showing what it had.
        if (data) ToCellView<ListViewMessageItemView>()->Show(data);
    }
};

Ref<View::Common::CellController> ListViewMessageItemView::OnCreateController() {
    return MakeRef<MessageRowFill>(Handle<BaseCellView>(this));
}

void ListViewMessageItemView::OnAwake() {
    // Bound once per cell, while the cell goes on to show other messages; `objectId` is read at
    // the click and so names the current one.
    buttonTake->OnClick().Add({this, [this] {
                                   BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                   DoEvent(Event::ClickButtonTake, objectId);
                               }});
}

void ListViewMessageItemView::Show(const Ref<ListViewMessageItemViewData>& data) {
    // A reused cell may come back with another scale, so it is set to full size at each filling.
    GetTransform()->SetLocalScale({1, 1, 1});
    GetNode()->SetName(Format("{0}", data->dataIndex));
    // These three are copied so that a click or a later RefreshTimeRemain works without the data
    // object.
    objectId = data->instanceId;
    unlimited = data->unlimited;
    expire = data->expire;
    if (data->cdnSprite) {
        View::Extensions::CdnSpriteComponent::Option option = icon->DefaultOption();
        option.startSetActiveFalse = true;
        icon->Set(data->cdnSprite, option);
    }
    localeTitle->SetDatas(data->localeTitle);
    localeDesc->SetDatas(data->localeDesc);
    // Both description texts get the same words, because `useCount` decides below which is seen:
    // panelText when there is a count to show, localeDesc2 when there is not.
    localeDesc2->SetDatas(data->localeDesc);
    localeDescCount->SetDatas(data->localeDescCount);
    localeTake->SetDatas(data->localeTake);
    panelText->SetActive(data->useCount);
    localeDesc2->GetNode()->SetActive(!data->useCount);
    // Comes after `unlimited` and `expire` are stored, since it reads both; it also sets the
    // button, which may still carry the previous message's state.
    RefreshTimeRemain(Core::NetTime::Time());
}

bool ListViewMessageItemView::RefreshTimeRemain(DateTime now) {
    localeTimeRemain->SetDatas(ViewUtility::LocaleTimeRemainMessenger(unlimited, expire, now).ToData());
    // The moment of expiry still counts as valid: a message expiring at 12:00:00 can be taken at
    // 12:00:00 but not a second later. An unlimited one ignores `expire` altogether.
    const bool valid = unlimited || !(expire < now);
    buttonTake->SetInteractable(valid);
    return valid;
}

// The list.

void MessageRows::BindCellEvents(View::Common::BaseCellView& cell, int) {
    // The handler captures a handle to the list and checks it at each event, so a Take is dropped
    // if the handle no longer yields a ListViewMessage.
    cell.BindEvent(ListViewMessageItemView::Event::ClickButtonTake,
                   {ListView(), [view = ListView()](int64_t instanceId) {
                        const Handle<ListViewMessage> list = view.As<ListViewMessage>();
                        // A Take during a removal would name a row that is going.
                        if (list && !list->IsRemoveAnimating()) {
                            list->DoEvent(ListViewMessage::Event::ClickButtonTake, instanceId);
                        }
                    }});
}

Ref<View::Common::ListController> ListViewMessage::OnCreateController() {
    return MakeRef<MessageRows>(Handle<BaseListView>(this));
}

bool ListViewMessage::IsRemoveAnimating() const {
    const auto ext = Scroller().Cast<ListScroller::Ext::ListScrollerExt>();
    // A scroller without the extension cannot animate removals and so counts as idle.
    return ext && ext->IsRemoveAnimating();
}

// A false return means that nothing was started and `onComplete` will not be called, so the caller
// must not wait for it.
bool ListViewMessage::OnAnimationRemove(const List<int>& dataIndices, Delegate<void()> onComplete, bool force) {
    if (dataIndices.IsEmpty() || (!force && IsRemoveAnimating())) return false;
    const auto ext = Scroller().Cast<ListScroller::Ext::ListScrollerExt>();
    const Ref<MessageRows> rows = ToController<MessageRows>();
    if (!ext || !rows) return false;
    const int count = rows->ViewDatasReference() ? rows->ViewDatasReference()->Count() : 0;
    int first = dataIndices[0];
    for (int index : dataIndices) first = std::min(first, index);
    bool refill = false;
    // Looks for a row that stays behind the first removed one, since only then is there something
    // to close the gap. Of five rows, removing 3 and 4 leaves nothing after them and `refill` is
    // false; removing 1 and 3 leaves row 2, so it is true.
    for (int index = first; index < count && !refill; ++index) refill = !dataIndices.Contains(index);
    // The indices are copied into a list of their own, because the caller's may be gone before the
    // animation ends; `onComplete` is captured by value for the same reason.
    ext->RemoveAndRefillAnimation(MakeRef<List<int>>(dataIndices), refill,
                                  {this, [this, onComplete] {
                                       onComplete.CallIfSet();
                                       DoEvent(Event::RemoveAnimationComplete);
                                   }});
    return true;
}

bool ListViewMessage::OnAnimationRemoveAll(Delegate<void()> onComplete, bool force) {
    // Unlike OnAnimationRemove, this does not look at the rows, so an empty list is not refused
    // here.
    if (!force && IsRemoveAnimating()) return false;
    const auto ext = Scroller().Cast<ListScroller::Ext::ListScrollerExt>();
    if (!ext) return false;
    ext->RemoveAllAnimation({this, [this, onComplete] {
                                 onComplete.CallIfSet();
                                 DoEvent(Event::RemoveAnimationComplete);
                             }});
    return true;
}

void ListViewMessage::StopRemoveAnimation() {
    if (const auto ext = Scroller().Cast<ListScroller::Ext::ListScrollerExt>()) ext->StopCoroutineRemoveAnimation();
}

void ListViewMessage::ForEachVisibleRow(const std::function<void(ListViewMessageItemView&)>& action) const {
    if (!Scroller()) return;
    // Goes over a copy of the active cells, so an action that changes which cells are active does
    // not disturb the loop. Messages without an active cell are not visited; their time is worked
    // out when Show fills a row with them.
    for (const Handle<Engine::ListCell>& cell : List<Handle<Engine::ListCell>>(Scroller()->ActiveCells())) {
        if (const Handle<ListViewMessageItemView> row = cell.As<ListViewMessageItemView>()) action(*row);
    }
}

}
