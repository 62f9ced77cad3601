/*
 * Splits the club settings popup into three layers: view data with the club's current values, a
 * view whose Event values name the form's edits, and an instance that tracks what was edited. The
 * instance's four dirty flags add up to IsDirty, and outside code reaches its apply event through
 * OnApplyEvent. The view holds widgets and the button state, while the flags and the apply step
 * belong to the instance.
 */
#pragma once

#include "engine/render/sprite.h"
#include "features/community/model/community_item.h"
#include "features/community/screens/popups/club_form_pop_view.h"
#include "popup/base/pop_event.h"

namespace Program::View::Pop::Content::Community {

/// The club's values as they stand, against which the form's changes are measured.
class CommunitySettingPopViewData : public CommunityPopViewData {
public:
    std::string Name;
    std::string Desc;
    // Stays -1 until a badge is filled in.
    int64_t BadgeId = -1;
    Ref<Engine::Sprite> BadgeSprite;
    List<std::string> tendencyMessages;
    Model::Domain::Type::CommunityTendencyType TendencyType = Model::Domain::Type::CommunityTendencyType::Gaming;
    Model::Domain::Type::CommunityOpenType OpenType = Model::Domain::Type::CommunityOpenType::Public;

    // Empties the texts and messages and lets go of the badge picture, so closed data keeps no
    // sprite alive. BadgeId, TendencyType and OpenType keep their values.
    void Close() override {
        Name.clear();
        Desc.clear();
        BadgeSprite = nullptr;
        tendencyMessages.Clear();
    }
};

/// A master's or vice master's form for the club's description, badge, style and openness; applying is offered only
/// while something differs.
class CommunitySettingPopView : public ClubFormPopView<CommunitySettingPopViewData> {
    COMPONENT(CommunitySettingPopView, ClubFormPopView<CommunitySettingPopViewData>);

public:
    enum class Event {
        onClick_Apply,
        onClick_BadgeChange,
        onEndEdit_Descriptions,
        onValueChange_Descriptions,
        onValueChange_OpenType,
        onValueChange_TendencyType
    };

    bool ApplyBtnInteractable() const;
    void SetApplyBtnInteractable(bool value);

    void OnCreate() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;

private:
    Handle<Engine::Text> nameText;
    Handle<Engine::Button> applyButton;
    Handle<Engine::Node> applyBtnDisableMask;
};

}

namespace Program::Presents::PopupController::Community {

class CommunitySettingPopInstance
    : public CommunityBasePopInstance<View::Pop::Content::Community::CommunitySettingPopView,
                                      View::Pop::Content::Community::CommunitySettingPopViewData> {
public:
    using Item = Model::Service::Content::CommunityItem;

    // One set flag is enough. Name has no flag, so it never counts as a change; a further editable
    // field needs a flag of its own in this expression.
    bool IsDirty() const { return dirtyDesc || dirtyBadge || dirtyOpenType || dirtyTendencyType; }
    // Returns the member by reference, so the result is valid only while the instance lives; a
    // caller that keeps it longer must copy the Ref.
    const Ref<PopEvent>& OnApplyEvent() const { return onApplyEvent; }
    std::string MessageBoxTitle() const override { return msgBoxTitle; }
    void TryApply();

protected:
    std::string TemplatePath() const override { return "community/popup/community_setting_pop_view"; }
    std::vector<Task> OpenTasks() override;
    std::vector<Task> ShowTasks() override;

private:
    Task OpenTask();
    Task ShowTask();
    void RefreshApplyBtnDisableMask();
    void OnHideBadgePopup();
    void OnEdited(Item::Result result, Ref<Item> item);

    bool applyLock = false;
    bool dirtyDesc = false;
    bool dirtyBadge = false;
    bool dirtyOpenType = false;
    bool dirtyTendencyType = false;
    std::string msgBoxTitle;
    // Made together with the instance, so there is an event to hand out before the popup is shown.
    Ref<PopEvent> onApplyEvent = MakeRef<PopEvent>();
};

class CommunitySettingPop : public CommunityBasePop<CommunitySettingPopInstance> {
public:
    /// Opens the holder when needed.
    static Ref<PopEvent> OnApplyEvent();
};

}
