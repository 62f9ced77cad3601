/*
 * Passes Present's static operations on to the one Service behind Singleton(), which holds the
 * current page, the load and the back key's callbacks. The rest is a page's own part: ending its
 * state and replacing its task lists. Since the hide count and the page generation live in the
 * service, they carry on from one page to the next.
 */
#include "core/pages/present.h"

#include "core/pages/present_service.h"
#include "view/base/present_view.h"

namespace Program::Core {

const Present::LoadRuleData Present::LoadRuleData::FlushGarbage(false);
const Present::LoadRuleData Present::LoadRuleData::Direct(true);
// Stays below Direct, which it copies: statics of one file are initialised in the order written.
Present::LoadRuleData Present::DefaultLoadRule = LoadRuleData::Direct;

std::string Present::LoadRuleData::ToString() const { return EnumName(rule); }

void Present::Open() { InternalSingleton::Open(); }

void Present::OpenNextPresent(PresentType presentType, std::optional<LoadRuleData> rule, Any openArg, Action callback) {
    Singleton().OpenNext(
        {std::move(presentType), rule.value_or(DefaultLoadRule), std::move(openArg), std::move(callback)});
}

Ref<Present> Present::CurrentPresent() { return Singleton().loadedPresent; }
PresentType Present::CurrentPresentType() { return Singleton().presentType; }
// IsOpened comes first, so that the service is asked only when there is one.
bool Present::IsCurrent(std::string_view name) { return IsOpened() && Singleton().presentType.Name() == name; }
PresentType Present::PrevPresentType() { return Singleton().presentTypePrev; }
// Also true while the page's DoOpen still holds its load back.
bool Present::IsLoading() { return static_cast<bool>(Singleton().preloadPresent); }
bool Present::IsChanging() { return Singleton().isChanging; }
Present::Action Present::OpenListener() { return Singleton().openListener; }
void Present::SetOpenListener(Action listener) { Singleton().openListener = std::move(listener); }

void Present::Back() { Singleton().Back(); }
bool Present::IsEnableBackButton() { return Singleton().isEnableBackButton; }
void Present::SetIsEnableBackButton(bool value) { Singleton().isEnableBackButton = value; }
Present::BackPreProcessCallback Present::BackPreProcess() { return Singleton().backPreProcess; }
void Present::SetBackPreProcess(BackPreProcessCallback callback) { Singleton().backPreProcess = std::move(callback); }
Present::BackPostProcessCallback Present::BackPostProcess() { return Singleton().backPostProcess; }
void Present::SetBackPostProcess(BackPostProcessCallback callback) {
    Singleton().backPostProcess = std::move(callback);
}

void Present::Hide() {
    // Only the step from 0 to 1 hides the view. After two calls, one Show leaves the count at 1
    // and the view hidden.
    if (++Singleton().hideCount == 1) Singleton().ShowView(false);
}

void Present::Show() {
    Service& service = Singleton();
    // A Show without a Hide leaves 0, not -1, so the next Hide still reaches 1 and takes effect.
    service.hideCount = std::max(service.hideCount - 1, 0);
    if (service.hideCount == 0) service.ShowView(true);
}

bool Present::IsShown() { return Singleton().hideCount == 0; }

Ref<Extension::CancellableSignal> Present::CreateGenericSignal() {
    // Remembers both counters and is cancelled once either differs. The service's is compared
    // first, since a new service counts its pages from 0 again and could reach the same number.
    return MakeRef<Extension::CancellableSignal>([service = Generation(), page = Singleton().presentGeneration] {
        return Generation() != service || Singleton().presentGeneration != page;
    });
}

void Present::UpdatePresent() { Singleton().Update(); }
void Present::LateUpdatePresent() { Singleton().LateUpdate(); }
void Present::AppSuspend() { Singleton().Suspend(); }
// Only leaves a mark for Update, which resumes before it steps the page. Without a suspend before
// it, the mark stays false.
void Present::AppResume() { Singleton().isResumeStart = IsSuspended(); }
bool Present::IsSuspended() { return Singleton().isSuspended; }

void Present::OnLoadFailed(const std::string& reason) { Singleton().AnswerLoadFailure(reason); }
const Any& Present::LoadingOpenArg() { return Singleton().openArg; }

void Present::Discard() {
    if (abstractView) abstractView->Discard();
}

void Present::CloseState() {
    state = NoState;
    stateTasks.Clear();
    // The events are taken out of the member before they run, so one that ends the state again
    // does not run them twice.
    std::exchange(stateCloseTasks, {})();
}

// The old actions are dropped without being run, close events included.
void Present::Replace(Listeners<void()>& actions, Action action) {
    actions.Clear();
    actions.Add(std::move(action));
}

}
