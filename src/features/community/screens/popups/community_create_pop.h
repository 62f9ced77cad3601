#pragma once

#include "engine/render/sprite.h"
#include "features/community/model/community_item.h"
#include "features/community/screens/popups/club_form_pop_view.h"

namespace Program::View::Pop::Content::Community {

class CommunityCreatePopViewData : public CommunityPopViewData {
public:
    int32_t price = 0;
    /// One explanation a style, in style order.
    List<std::string> tendencyMessages;
    int32_t nameMaxLength = 0;

    void Close() override { tendencyMessages.Clear(); }
};

/// Founding a club: name, description, badge, style and openness, for a price in gold.
class CommunityCreatePopView : public ClubFormPopView<CommunityCreatePopViewData> {
    COMPONENT(CommunityCreatePopView, ClubFormPopView<CommunityCreatePopViewData>);

public:
    enum class Event {
        onClick_Create,
        onClick_BadgeChange,
        onClick_Button,
        onValueChanged_Name,
        onEndEdit_Desc,
        onValueChanged_Desc
    };

    std::string Name() const;
    void SetName(const std::string& value);

    void OnCreate() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;

private:
    Handle<Engine::InputField> nameInputField;
    Handle<Engine::Text> priceText;
    Handle<Engine::Button> createButton;
};

}

namespace Program::Presents::PopupController::Community {

class CommunityCreatePopInstance
    : public CommunityBasePopInstance<View::Pop::Content::Community::CommunityCreatePopView,
                                      View::Pop::Content::Community::CommunityCreatePopViewData> {
public:
    using Item = Model::Service::Content::CommunityItem;

    bool Show() override;
    std::string MessageBoxTitle() const override { return msgBoxTitle; }
    int64_t BadgeId() const { return badgeId; }
    bool CreateLock() const { return createLock; }

    /// What typing leaves in the fields: names lose spaces and emoji, descriptions emoji, both their excess.
    static std::string FilterName(const std::string& text);
    /// The toast's text when typing has to drop spaces or emoji from a name; empty when the text holds neither.
    static std::string NameTypingRefusal(const std::string& text);
    static std::string FilterDesc(const std::string& text);
    /// The description once editing ends: trimmed, bad words masked, cut to its limit.
    static std::string FinishDesc(const std::string& text);
    /// The toast's text for a name that cannot be used; empty for a good one.
    static std::string CheckName(const std::string& name);
    static std::string CheckDesc(const std::string& desc);

    void TryCreate();

protected:
    std::string TemplatePath() const override { return "community/popup/community_create_pop_view"; }
    std::vector<Task> OpenTasks() override;
    void DestroyPop() override;

private:
    Task OpenTask();
    void RefreshBadgeSprite();
    void OnBadgeChange();
    void OnHideBadgeSelectPopup();
    void OnCreated(Item::Result result, Ref<Item> item);

    int64_t badgeId = -1;
    bool createLock = false;
    std::string msgBoxTitle;
};

class CommunityCreatePop : public CommunityBasePop<CommunityCreatePopInstance> {};

}
