/*
 * Runs a flow of routines as coroutines, pass after pass, without anyone at the controls. Play
 * starts the runner, Function, which plays one routine at a time; StartByItself presses start and
 * enforces the time bound, and WatchForStalls restarts a run whose status no longer changes. They
 * cooperate through flags: `exit` asks the runner to stop, `function` marks a routine in progress,
 * `ended` forbids further runs, and `direct` is null when no runner is active.
 */
#include "tools/loadtest/stress_bot.h"

#include "core/app/app.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "features/cells/screens/views/cell_inventory_view.h"
#include "features/cells/screens/views/cell_sticker_view.h"
#include "foundation/screen/sleep_timeout_wrapper.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/net_time.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/random.h"
#include "widgets/common/character/character_nuvo_view.h"
#include "widgets/common/topbar/account_label.h"
#include "widgets/common/topbar/top_view.h"
#include "widgets/toolkit/controls/check_button.h"

namespace Program::Test {

using Extension::Lumo3D::CoroutineTaskManager;
using Extension::Lumo3D::UI::CheckButton;
using Model::Service::App;

REGISTER_COMPONENT(StressBot, anim, textNick, textCommunity, textCurrentStatus, buttonStart, buttonExit,
                   buttonStageTimeValidation, cellDeckAnim, cellDeckView, cellStickerAnim, cellStickerView, nuvoAnim,
                   nuvoView, functionSetView);

namespace {

Handle<StressBot> instance;

constexpr float AutoStartSeconds = 1.5f;

}

StressBotOptions& StressBotOptions::Current() {
    // One set of options for the whole process, created on first use. It must be filled before the
    // bot's OnCreate, which takes its own copy.
    static StressBotOptions options;
    return options;
}

// Returns an empty text when the options can be run, otherwise the first reason why not.
std::string StressBotOptions::Check() const {
    if (!StressBot::FlowNames().Contains(flow)) return "there is no flow " + flow;
    if (passes < 1 || passes > MostPasses) return Format("a run makes 1 to {0} passes", MostPasses);
    if (seconds <= 0 || seconds > MostSeconds) return "a run lasts at most an hour";
    return "";
}

Handle<StressBot> StressBot::Instance() { return instance; }

void StressBot::OnCreate() {
    instance = this;
    options = StressBotOptions::Current();
    snipeId = options.snipeId;
    snipeName = options.snipeName;
    stageTimeValidationCheck = options.timed;

    // The scene has no start-up object of its own: the bot opens the application and steps it.
    App::UseImpl = true;
    App::Open();
    if (!Core::NetTime::IsOpened()) Core::NetTime::Open();
    BaseView::OnCreate();

    buttonStart->OnClick().Add({this, &StressBot::Play});
    buttonExit->OnClick().Add({this, &StressBot::RequestExit});
    buttonStageTimeValidation->SetIsOn(stageTimeValidationCheck);
    buttonStageTimeValidation->BindEvent(CheckButton::Event::OnClicked, [self = Handle(this)] {
        if (self) self->stageTimeValidationCheck = self->buttonStageTimeValidation->IsOn();
    });
    SetNick("None");
    SetCommunityNick("None");
    SetStatus("Ready");
    anim->SetTrigger("Ready");
}

void StressBot::OnFirstFrame() {
    startByItself = CoroutineTaskManager::AddTask(StartByItself());
    // A stall time of zero turns the watch off.
    if (options.stallSeconds > 0) watchForStalls = CoroutineTaskManager::AddTask(WatchForStalls());
}

Task StressBot::StartByItself() {
    co_await Seconds(AutoStartSeconds);
    // Only for an operator who has not pressed Start: one who started the bot and stopped it keeps it stopped.
    if (!direct && !ended && passes == 0) Play();
    // The run's time bound counts from here; then the bot presses Exit itself and starts no further pass.
    co_await Seconds(static_cast<float>(options.seconds - AutoStartSeconds));
    // The waits of 1.5 and 118.5 seconds make up a run of 120. `ended` blocks any new Play, while
    // `exit` makes a running Function stop at its next check.
    ended = true;
    exit = true;
}

Task StressBot::WatchForStalls() {
    int seen = statusChanges;
    double still = 0;
    while (true) {
        co_await Seconds(1);
        runSeconds += 1;
        // The counter is compared, not the text, so setting the same status again counts as
        // progress. Time without a runner never counts as a stall.
        if (!direct || statusChanges != seen) {
            seen = statusChanges;
            still = 0;
            continue;
        }
        // With a limit of 60, the sixtieth quiet second in a row gets past this line and parks the
        // bot.
        if ((still += 1) < options.stallSeconds) continue;
        const std::string line = Format("at {0} s on \"{1}\"", static_cast<int>(runSeconds), currentStatus);
        parked.Add(line);
        Log::Info("BOT:PARKED:" + line);
        // The runner clears `direct` once it has seen `exit`. Waiting for that lets it finish its
        // own cleanup before Play starts a new one.
        exit = true;
        while (direct) co_await NextFrame();
        // The stalled pass was counted when it began, so it is not repeated: stalled in pass 2 of
        // 3, the bot goes on with pass 3.
        if (!ended && passes < options.passes) Play();
        seen = statusChanges;
        still = 0;
    }
}

void StressBot::OnFrame() {
    if (App::IsOpened()) App::Update();
}

void StressBot::OnDestroy() {
    // The tasks go before the application is closed, so none of them can resume against a closed
    // one.
    CoroutineTaskManager::RemoveTask(startByItself);
    CoroutineTaskManager::RemoveTask(watchForStalls);
    CoroutineTaskManager::RemoveTask(currentDirect);
    CoroutineTaskManager::RemoveTask(direct);
    flow.clear();
    // A newer bot may have taken the place already, and its handle must stay.
    if (instance == this) instance = nullptr;
    BaseView::OnDestroy();
    if (App::IsOpened()) App::Close();
}

void StressBot::SetNick(const std::string& value) { textNick->SetText(Format("Nick : {0}", value)); }

void StressBot::SetCommunityNick(const std::string& value) {
    textCommunity->SetText(Format("Community : {0}", value));
}

void StressBot::SetCurrentStatus(const std::string& value) {
    currentStatus = value;
    ++statusChanges;
    textCurrentStatus->SetText(Format("Current Status \n{0}", value));
}

// The reason and the values are the caller's notes: the panel and the log show the line alone.
void StressBot::SetStatus(const std::string& text, const List<Any>&) {
    SetCurrentStatus(text);
    Log::Info("BOT:STATUS:" + text);
}

void StressBot::SetWarning(const std::string& text, const Any&, const List<Any>&) {
    SetCurrentStatus(text);
    Log::Info("BOT:STATUS:" + text);
}

void StressBot::SetError(const std::string& text, const Any&, const List<Any>&) {
    SetCurrentStatus(text);
    Log::Warning("BOT:ERROR:" + text);
}

std::string StressBot::AppendParam(const std::string& text, const List<Any>& values) {
    std::string line = text;
    for (const Any& value : values) line += " / " + value.ToString();
    return line;
}

bool StressBot::Random(float rate) {
    // From 0 to 1 inclusive: a rate of 1 is always true, and one of 0 almost never.
    return ::Random::Shared().Range(0.0, std::nextafter(1.0, 2.0)) <= rate;
}

int32_t StressBot::Random(int32_t min, int32_t max) { return ::Random::Shared().Range(min, max); }

double StressBot::Random(double min, double max) {
    // The upper bound passed on is the next double above `max`, so that `max` itself lies within
    // the range.
    return ::Random::Shared().Range(min, std::nextafter(max, max + 1));
}

void StressBot::AppearPanel(const Handle<Engine::ClipPlayer>& panel) {
    // At most one panel is shown: the old one fades out first, and a null panel only hides it.
    if (currentPanel) DisappearPanel();
    if (!panel) return;
    panel->Play("FadeMoveAppear");
    currentPanel = panel;
}

void StressBot::DisappearPanel() {
    if (!currentPanel) return;
    currentPanel->Play("FadeMoveDisappear");
    currentPanel = nullptr;
}

// Starts a run, or restarts one in progress from a new pass. After the run has ended it does
// nothing.
void StressBot::Play() {
    if (ended) return;
    if (direct) {
        CoroutineTaskManager::RemoveTask(direct);
        direct = nullptr;
        // The old runner's routine goes with it: two routines must never run at once.
        CoroutineTaskManager::RemoveTask(currentDirect);
        currentDirect = nullptr;
        // The removed runner can no longer reset these flags itself; a leftover `exit` would stop
        // the new one before its first pass.
        function = false;
        exit = false;
    }
    Extension::Lumo3D::SleepTimeoutWrapper::SetNeverSleep();
    direct = CoroutineTaskManager::AddTask(Function());
}

void StressBot::Add(std::string name, Task routine) { flow.push_back({std::move(name), std::move(routine)}); }

Task StressBot::Function() {
    while (true) {
        if (exit) {
            SetStatus("Exit");
            exit = false;
            // From here Play treats the bot as idle, and WatchForStalls may start the next run.
            direct = nullptr;
            SetStatus("Ready");
            anim->SetBool("Play", false);
            anim->SetTrigger("Ready");
            co_return;
        }
        ++passes;
        // Routines are moved out of the flow as they are played, so each entry serves once and the
        // flow has to be set again for every pass.
        SetFlow();
        const size_t count = flow.size();
        for (size_t index = 0; index < count; ++index) {
            // Set before the task is added: done afterwards, it could overwrite the mark of a
            // routine that finished at once, and the wait below would not end.
            function = true;
            currentDirect = CoroutineTaskManager::AddTask(std::move(flow[index].routine));
            while (function && !exit) co_await NextFrame();
            if (currentPanel) DisappearPanel();
            if (exit) {
                // Still set, the flag means that the routine was cut short, so its task has to be
                // removed. A finished one needs no removal.
                if (function) {
                    function = false;
                    CoroutineTaskManager::RemoveTask(currentDirect);
                    currentDirect = nullptr;
                }
                break;
            }
            currentDirect = nullptr;
        }
        SetNick("None");
        SetCommunityNick("None");
        if (const Handle<View::Common::AccountLabel> label = View::Common::TopView::GetAccountLabel()) {
            label->SetIsRankTicket(false);
        }
        // After the last pass the loop turns once more and leaves through the exit branch at its
        // top, so a normal end and a requested one share the same cleanup.
        if (passes >= options.passes) {
            ended = true;
            exit = true;
        }
    }
}

}
