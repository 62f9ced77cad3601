#pragma once

#include "content/domain/type/analyst_client_error_code.h"
#include "core/events/global_event_manager.h"
#include "core/pages/contents_present.h"
#include "features/season/screens/page/raduv_page_base.h"
#include "features/season/screens/page/raduv_view.h"
#include "runtime/task.h"

namespace Program::Model::Service::Content {
class RaduvSeason;
}

namespace Program::Presents {

namespace RaduvPage {

class Selecting;
class Briefing;

/// Makes sure the mode's season is loaded, and a pick that is no longer offered withdrawn, before a screen shows.
class LoadStep : public Base {
public:
    LoadStep() : Base("LoadStep") {}

    void Show() override;
    void Hide() override;
    void SetNextPageToBriefing(bool value) { toBriefingPage = value; }
    bool ToBriefingPage() const { return toBriefingPage; }
    /// The briefing when it was asked for and the season has a pick; else the song selection, also after a pick was
    /// withdrawn or the day turned during a play.
    static State NextPage(bool toBriefingPage, const Ref<Model::Service::Content::RaduvSeason>& season);

private:
    Task Load();

    TaskHandle loadStep;
    bool toBriefingPage = false;
};

}

/// The daily streaming mode: the song selection and the briefing of the picked song, on one page whose state says
/// which shows. It also owns the mode's two ways out of trouble: the system error back to the lobby, and the end of
/// the season, after which it loads itself again.
class Raduv : public Core::ContentsPresent<View::Content::RaduvView> {
public:
    using State = RaduvPage::State;
    struct OpenArg {
        /// The player's song rank is fetched again before the briefing is left.
        bool NeedRefreshMyMusicRank = false;
        bool ToBrefingPage = false;
    };

    Raduv();

    /// The mode's fatal error: the dialog, then the lobby's home, and the mode's model loads anew on the next entry.
    static void SystemExcept(Model::Domain::Type::AnalystClientErrorCode code, const Any& value1 = {},
                             const Any& value2 = {}, const Any& value3 = {});

    void ChangeState(State state);
    State CurrentState() const { return static_cast<State>(GetState()); }
    const Ref<RaduvPage::LoadStep>& LoadStepPage() const { return loadStepPage; }
    const Ref<RaduvPage::Selecting>& SelectingPage() const { return selectingPage; }
    const Ref<RaduvPage::Briefing>& BriefingPage() const { return briefingPage; }

protected:
    void OnOpen(const Any& openArg) override;
    void OnClose(const Core::PresentType& nextPresent) override;
    void OnBack() override;

private:
    void CheckSetOpenArg(const Any& openArg);
    void FunctionSeasonOff(const Core::EventValues& values);
    Ref<RaduvPage::Base> PageOf(State state) const;

    Ref<RaduvPage::LoadStep> loadStepPage;
    Ref<RaduvPage::Selecting> selectingPage;
    Ref<RaduvPage::Briefing> briefingPage;
    Ref<RaduvPage::Base> shownPage;
};

}
