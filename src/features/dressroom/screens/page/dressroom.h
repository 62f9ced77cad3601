#pragma once

#include <array>

#include "core/events/global_event_manager.h"
#include "core/pages/contents_present.h"
#include "features/dressroom/screens/page/bonus_mission_outfit_check.h"
#include "features/dressroom/screens/page/clothes_list_builder.h"
#include "features/dressroom/screens/page/clothes_putting_on_history.h"
#include "features/dressroom/screens/views/dressroom_views.h"
#include "popup/system_pop_types.h"
#include "view/text/ui_locale.h"

namespace Program::Model::Service::Content {
class BonusMission;
class BuffItem;
}

namespace Program::Presents {

/// The dress room: the heroine in the outfit of the slot in use, the clothes by category, undo, saving, the four
/// stored outfits and sharing the look with the club. In mission mode, opened from a stage's briefing, she is dressed
/// in the bonus-mission outfit against the stage's dress conditions; nothing goes to the server and leaving returns
/// to the briefing with whether they are met. One page object a visit; its files are split by topic (opening and
/// leaving, wearing, the list, the slots).
class Dressroom : public Core::ContentsPresent<View::Content::DressroomView> {
public:
    enum class State { Back, NormalMode, MissionMode };

    struct OpenArg {
        State openState = State::NormalMode;
        int64_t chapterCodeToBack = -1;
        int64_t stageCodeToBack = -1;
        View::UILocale::Data localeChapterAndStage = View::UILocale::Data::Empty();
        List<Ref<Model::Service::Content::BonusMission>> missions;
    };

    static Ref<Dressroom> Current();
    State CurrentState() const { return static_cast<State>(GetState()); }
    bool InMissionMode() const { return CurrentState() == State::MissionMode; }

    /// Whether the outfit on screen meets every dress condition; always in normal mode.
    bool IsMatchedMission() const;
    const Model::Service::Content::ClothesSlot::PartsItems& CurrentWearing() const { return *currentWearing; }

protected:
    void OnOpen(const Any& openArg) override;
    void OnClose(const Core::PresentType& nextPresent) override;
    void OnBack() override;

private:
    using PartsItems = Model::Service::Content::ClothesSlot::PartsItems;
    using Clothes = Model::Service::Content::Clothes;
    using Category = View::Content::Dressroom::BottomView::Category;
    using ViewType = View::Content::Dressroom::BottomView::ViewType;
    using EventValues = Core::EventValues;
    using Finished = Delegate<void(bool)>;

    // Opening, refreshing and leaving.
    void OnOpenLastStep();
    void BindEvents();
    void RegistEvents(bool regist);
    void Refresh();
    void OnRefresh(const EventValues&) { Refresh(); }
    void OnBuffChanged(const EventValues&);
    void OnClubClothesCleared(const EventValues&);
    void OnChangeClothesSlot(bool showEffect);
    void RefreshUndoOKEnable();
    void GetBuffInfos();
    void RefreshBuffInfo();
    void ToggleBuffInfo();
    void StartConditionalTutorial();
    void HandOverObtains();
    void OnClickBack();
    void CheckSaveClothesSlot();
    void OnProcessBack();
    void ShowLeaveDialog(Model::Domain::Code::LocaleCode::Codes title, Model::Domain::Code::LocaleCode::Codes message,
                         Model::Domain::Code::LocaleCode::Codes yes, Model::Domain::Code::LocaleCode::Codes no,
                         Delegate<void(PopupController::SystemPopResult)> answer);
    void HideDialog(int64_t& key);

    // Wearing.
    void OnClickButtonPuttingOn();
    static void ProcessTakeOff(PartsItems& wearing, const Clothes& takeOff);
    void OnClickButtonUndo();
    void OnResetWearing();
    void ResetWearing();
    /// After an undo or a reset: the marks of the pieces involved, or in mission mode the whole list.
    void AfterOutfitChange();
    void DressHeroine(bool defaultBody);
    void CollectInfo();
    void OnClickButtonOK(Finished onFinished);
    void OnClickButtonSave();
    void OnClickButtonFavorite();
    void OnClickButtonShareClothesSlotToCommunity();
    void OnClickButtonFashionMall();
    void OnClickButtonClothesSlotName();

    // The list.
    void RefreshListView(bool scrollReset, int64_t focusCode);
    void RefreshListViewSlot();
    void RefreshCategoryNewIcons();
    void ListFocus();
    void OnClickCategoryButton(Category category);
    void OnClickListViewExtendButton();
    void OnClickListViewItem(int64_t code);
    void OnListViewShowTooltip(const List<Any>& arguments);
    void ShowTooltip(bool show, int64_t targetCode);
    void RefreshMissionInfo();
    Helper::ClothesListBuilder::Context ListContext() const;
    Helper::BonusMissionOutfitCheck::Outfit OutfitUnderTest() const;

    // The outfit slots.
    void OnClickButtonClothesSlot();
    void OnClickButtonClothesSlotPopupApply(int sequence);
    void OnClickButtonClothesSlotPopupRename(int sequence);
    void RenameClothesSlot(int sequence);
    void OnRenameTyped(const std::string& text);

    std::optional<OpenArg> openArg;
    bool visibleBuffInfo = false;
    Category listViewCategory = Category::Hair;
    ViewType listViewType = ViewType::OneRow;
    Helper::ClothesListBuilder list;
    Helper::BonusMissionOutfitCheck missions;
    Helper::ClothesPuttingOnHistory history;
    Ref<PartsItems> currentWearing = MakeRef<PartsItems>();
    Ref<PartsItems> previewWearing = MakeRef<PartsItems>();
    Ref<PartsItems> previousWearing = MakeRef<PartsItems>();
    List<Ref<Model::Service::Content::BuffItem>> currentBuff;
    OrderedSet<Clothes::StyleType> currentStyle;
    OrderedSet<int64_t> currentHashTag;
    Helper::BonusMissionOutfitCheck::Params param;
    int64_t backPopKey = -1;
    int64_t resetWearingPopKey = -1;
    int bonusMissionClothesSlotIndex = -1;
    bool onceWhileInDressroom = false;
    /// The slot being renamed and its name before.
    int renameSequence = -1;
    std::string renameOldName;
};

}
