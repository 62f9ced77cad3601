/*
 * Declares the popup that lists the helpers of a ticket request: its data, view, instance and
 * holder. The data keeps one entry per slot in parallel arrays, and the view keeps matching widget
 * lists, all indexed by the same slot number. The instance keeps the helper list and fills the
 * arrays in a coroutine spread over several frames, then has the view redraw.
 */
#pragma once

#include <array>

#include "content/domain/entity/community_entities.h"
#include "features/community/model/community_item.h"
#include "features/community/screens/popups/community_base_pop.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Button;
}

namespace Program::View::Content::Ranking {
class GradeView;
}

namespace Program::View::Pop::Content::Community {

class CommunityRequestTicketResultPopViewData : public CommunityPopViewData {
public:
    // Also the number of helpers the fill step needs. The label arrays below spell out five Empty
    // values: a larger count would leave the added slots without that explicit start value, and a
    // smaller one would not compile.
    static constexpr int SlotCount = 5;

    UILocale::Data localeTitle = UILocale::Data::Empty();
    UILocale::Data localeOK = UILocale::Data::Empty();
    // Stays 0 for a slot whose user could not be fetched.
    std::array<int32_t, SlotCount> userRank{};
    std::array<UILocale::Data, SlotCount> localeUserName{UILocale::Data::Empty(), UILocale::Data::Empty(),
                                                        UILocale::Data::Empty(), UILocale::Data::Empty(),
                                                        UILocale::Data::Empty()};
    std::array<UILocale::Data, SlotCount> localeMemberGrade{UILocale::Data::Empty(), UILocale::Data::Empty(),
                                                           UILocale::Data::Empty(), UILocale::Data::Empty(),
                                                           UILocale::Data::Empty()};
};

/// The five members who helped the player's ticket request, with their grades.
class CommunityRequestTicketResultPopView : public CommunityPopView<CommunityRequestTicketResultPopViewData> {
    COMPONENT(CommunityRequestTicketResultPopView, CommunityPopView<CommunityRequestTicketResultPopViewData>);

public:
    enum class Event { onClick_Ok };

    void OnCreate() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;

private:
    Handle<Engine::Button> buttonOK;
    Handle<UILocale> localeOK;
    Handle<UILocale> localeTitle;
    // The three lists run in parallel: index n in each belongs to slot n of the view data.
    List<Handle<View::Content::Ranking::GradeView>> gradeView;
    List<Handle<UILocale>> localeUserName;
    List<Handle<UILocale>> localeMemberGrade;
};

}

namespace Program::Presents::PopupController::Community {

class CommunityRequestTicketResultPopInstance
    : public CommunityBasePopInstance<View::Pop::Content::Community::CommunityRequestTicketResultPopView,
                                      View::Pop::Content::Community::CommunityRequestTicketResultPopViewData> {
public:
    using Item = Model::Service::Content::CommunityItem;
    using Helpers = List<Ref<Model::Domain::Entity::HelpTicket>>;

    using CommunityBasePopInstance::Show;
    // An overload declared here hides the base's Show, so the using line above is needed to keep
    // that one callable.
    bool Show(Helpers helpers);

protected:
    std::string TemplatePath() const override { return "community/popup/community_request_ticket_result_pop_view"; }
    std::string ExtraCloseKey() const override { return "community.requestTicketResult.close"; }
    // One step only, ShowTask, which awaits the filling of the slots.
    std::vector<Task> ShowTasks() override;
    bool CreatePop() override;

private:
    /// What one run of the steps knows.
    struct MemberData : Object {
        Ref<Item> community;
        // Set at the first missing member, which limits the run to one refresh of the member list.
        bool isUpatedMembers = false;
        // Single user fetches still unanswered; the step waits for zero before it redraws.
        int32_t getUserRequestCount = 0;
    };

    Task ShowTask();
    /// Fills the five slots, one a frame, fetching the members that the club record lacks.
    Task SetCastedDataStep();

    // Replaced by each Show that passes a list, and read slot by slot while the step runs.
    Helpers helpers;
    // Set only while the slots are being filled; null before and after.
    Ref<MemberData> data;
};

class CommunityRequestTicketResultPop : public CommunityBasePop<CommunityRequestTicketResultPopInstance> {
public:
    /// Opens the holder when needed.
    static bool Show(CommunityRequestTicketResultPopInstance::Helpers helpers);
};

}
