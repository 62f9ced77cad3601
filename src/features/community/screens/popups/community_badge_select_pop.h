#pragma once

#include "features/community/screens/lists/badge_list_view.h"
#include "features/community/screens/popups/community_base_pop.h"

namespace Engine {
class Button;
}

namespace Program::View::Pop::Content::Community {

class CommunityBadgeSelectPopViewData : public CommunityPopViewData {
public:
    Ref<View::Content::Community::BadgeListViewData> badgeData = MakeRef<View::Content::Community::BadgeListViewData>();

    void Close() override {
        if (badgeData) badgeData->Close();
        badgeData = nullptr;
    }
};

/// The grid of badges to choose a club's from; the choice counts once applied.
class CommunityBadgeSelectPopView : public CommunityPopView<CommunityBadgeSelectPopViewData> {
    COMPONENT(CommunityBadgeSelectPopView, CommunityPopView<CommunityBadgeSelectPopViewData>);

public:
    enum class Event { onClick_Apply, onChanged_Badge };

    void OnCreate() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;

private:
    Handle<View::Content::Community::BadgeListView> listView;
    Handle<Engine::Button> applyButton;
};

}

namespace Program::Presents::PopupController::Community {

class CommunityBadgeSelectPopInstance
    : public CommunityBasePopInstance<View::Pop::Content::Community::CommunityBadgeSelectPopView,
                                      View::Pop::Content::Community::CommunityBadgeSelectPopViewData> {
public:
    int64_t SelectedBadgeId() const { return selectedBadgeId; }
    void SetSelectedBadgeId(int64_t id) { selectedBadgeId = newBadgeId->id = id; }
    /// The badge marked in the grid, applied or not.
    int64_t GetSelectedBadgeId() const { return newBadgeId->id; }

    /// Every badge of the sheet, four a row.
    static Ref<View::Content::Community::BadgeListViewData> BuildRows(Delegate<int64_t()> selectedId);

protected:
    std::string TemplatePath() const override { return "community/popup/community_badge_select_pop_view"; }
    bool CreatePop() override;
    void DestroyPop() override;

private:
    /// The rows ask the marked badge of this box, not of the presenter, which holds them.
    struct MarkedBadge : Object {
        int64_t id = -1;
    };

    int64_t selectedBadgeId = -1;
    Ref<MarkedBadge> newBadgeId = MakeRef<MarkedBadge>();
};

class CommunityBadgeSelectPop : public CommunityBasePop<CommunityBadgeSelectPopInstance> {
public:
    /// Opens the holder when needed, with `selectedId` marked.
    static void Show(int64_t selectedId);
    /// -1 while the holder is not open.
    static int64_t SelectedBadgeId();
};

}
