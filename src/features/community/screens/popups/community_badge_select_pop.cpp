/*
 * Lays the badges out in rows and keeps the choice in two steps: a touch moves the mark, and the
 * apply button turns the marked badge into the selected one. A touch passes from the list through
 * the view's event to the presenter, which writes it into a small shared object that the rows read
 * through a delegate. Callers give the starting badge to Show and read the result from
 * SelectedBadgeId.
 */
#include "features/community/screens/popups/community_badge_select_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/ui/controls/button.h"
#include "features/player/model/badges/badge.h"
#include "runtime/log.h"

namespace Program::View::Pop::Content::Community {

using View::Content::Community::BadgeListView;
using View::Content::Community::BadgeListViewController;

REGISTER_COMPONENT(CommunityBadgeSelectPopView, listView, applyButton);

void CommunityBadgeSelectPopView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(applyButton, Event::onClick_Apply);
    listView->BindEvent(BadgeListView::Event::onChange_SelectBadge, {this, [this](int64_t code) {
                            // The presenter stores the new code first, so a row that asks for the
                            // marked badge from here on gets the new one.
                            DoEvent(Event::onChanged_Badge, code);
                            // The row that was touched marks its badge after this, so only the old mark goes.
                            listView->UnselectVisibleRows();
                        }});
}

void CommunityBadgeSelectPopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    const Ref<CommunityBadgeSelectPopViewData>& shown = ViewData();
    if (!shown) return;
    const Ref<BadgeListViewController> controller = listView->ToController<BadgeListViewController>();
    if (!controller) {
        Log::Error("[CommunityBadgeSelectPopup : Init] Failed to convert controller \"to BadgeListViewController\"");
        return;
    }
    controller->ResetByViewDataReference(shown->badgeData);
}

}

namespace Program::Presents::PopupController::Community {

using Model::Service::Content::Badge;
using Model::Service::Content::BuiltInAudio;
using View::Content::Community::BadgeListViewData;
using View::Content::Community::BadgesRowViewData;
using View::Pop::Content::Community::CommunityBadgeSelectPopView;

Ref<BadgeListViewData> CommunityBadgeSelectPopInstance::BuildRows(Delegate<int64_t()> selectedId) {
    const Ref<BadgeListViewData> rows = MakeRef<BadgeListViewData>();
    Ref<BadgesRowViewData> row;
    int slot = 0;
    for (const Ref<Badge>& badge : Badge::IsOpened() ? Badge::Badges() : List<Ref<Badge>>()) {
        if (!badge) continue;
        // A new row starts whenever `slot` is back at 0. With four to a row, six badges give one
        // full row and one with slots 0 and 1 filled. Null badges are skipped before this point
        // and leave no gap.
        if (slot == 0) {
            row = MakeRef<BadgesRowViewData>();
            row->GetSelectedId = selectedId;
            rows->Add(row);
        }
        const Ref<BadgesRowViewData::SingleData> cell = MakeRef<BadgesRowViewData::SingleData>();
        cell->id = badge->Code();
        cell->badgeSprite = badge->CdnSprite();
        row->Set(slot, cell);
        slot = (slot + 1) % BadgesRowViewData::Count;
    }
    return rows;
}

bool CommunityBadgeSelectPopInstance::CreatePop() {
    if (!CommunityBasePopInstance::CreatePop()) return false;
    BindEvent(CommunityBadgeSelectPopView::Event::onClick_Apply, {this, [this] {
                  BuiltInAudio::Play(BuiltInAudio::NormalButton);
                  // Set before hiding, because a handler of the hide event may read
                  // SelectedBadgeId, as the club creation form does.
                  selectedBadgeId = newBadgeId->id;
                  CommunityBadgeSelectPop::Hide();
              }});
    BindEvent(CommunityBadgeSelectPopView::Event::onChanged_Badge, {this, [this](int64_t code) {
                  BuiltInAudio::Play(BuiltInAudio::NormalButton);
                  newBadgeId->id = code;
              }});
    // The delegate shares the object, so later writes to its `id` reach rows that are already
    // built. Assigning a new object to `newBadgeId` would cut them off.
    if (CastedData()) CastedData()->badgeData = BuildRows([marked = newBadgeId] { return marked->id; });
    return true;
}

void CommunityBadgeSelectPopInstance::DestroyPop() {
    if (CastedData()) CastedData()->Close();
    CommunityBasePopInstance::DestroyPop();
}

void CommunityBadgeSelectPop::Show(int64_t selectedId) {
    if (!Current()) Open(false, false, false);
    if (!Current()) return;
    // Sets both the marked and the applied id. Closing without applying therefore reports
    // `selectedId` again, even if another badge was touched.
    Current()->SetSelectedBadgeId(selectedId);
    Current()->Show();
}

int64_t CommunityBadgeSelectPop::SelectedBadgeId() { return Current() ? Current()->SelectedBadgeId() : -1; }

}
