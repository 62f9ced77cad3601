/*
 * Runs popups from a template name to a reported result: a popup is loaded or taken back from a
 * short-lived reuse list, opened with a parameter record, built, and closed with its result going
 * to the caller. On a first open the build waits for the first frame; a recycled popup already had
 * one and builds inside the open call. Managed popups share one static list in opening order,
 * which decides focus and which popups a solo one hides. Close undoes what Build hid, and Release
 * goes through Close before it recycles or destroys the popup.
 */
#include "popup/legacy/popup.h"

#include "core/pages/present.h"
#include "engine/input/event_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text.h"
#include "foundation/events/broadcast_tunnel.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "popup/root/popup_root.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "view/overlays/wait.h"

namespace Program::Presents::PopupController {

using Core::Present;

// The controls marked Optional can be null, so the code tests them before use. The force flags are
// joined with the caller's parameters by "or": a template can switch such a behaviour on, and a
// caller cannot switch it off again.
REGISTER_COMPONENT(Popup, forceHideScene, forceBlind, forceSolo, forceManaged, Optional(btnOk), Optional(btnCancel),
                   Optional(btnX), Optional(blindBase), Optional(scroller), Optional(culling), scrollAreaEndPadding,
                   Optional(contentsBase), Optional(screenAreaContents), Optional(safeAreaContents),
                   updateScrollerSize);

namespace {

constexpr float RecycleSeconds = 0.1f;

}

// The popup is tested first because a result for a failed load has none; it then prints null
// without quotes.
std::string Popup::Result::ToString() const {
    return Format("{{\n  \"pop\": {0},\n  \"isOk\": {1}\n}}", pop ? "\"" + pop->GetNode()->Name() + "\"" : "null",
                  isOk ? "true" : "false");
}

// The name "notice" gives "popup/notice".
std::string Popup::PathOf(const std::string& name) { return std::string(basePath) + name; }

// The parameter record must not be null, since its foremost flag is read before anything else.
// When no popup comes back, the caller still gets its result before this returns; the loaded
// callback runs with null in test mode alone.
Handle<Popup> Popup::Open(const std::string& name, Ref<Params> params, OnResultCallback resultCallback,
                          OnLoadedCallback loadedCallback, Ref<Template> externalPrefab) {
    if (const Handle<Popup> pop = Load(name, params->foremost, std::move(externalPrefab))) {
        pop->Open(std::move(params), std::move(resultCallback), std::move(loadedCallback));
        return pop;
    }
    if (loadedCallback && testMode) loadedCallback(nullptr);
    if (resultCallback) {
        const Ref<Result> result = MakeRef<Result>();
        result->isOk = testMode;
        resultCallback(result);
    }
    return nullptr;
}

// A waiting popup of the same name wins over both the external template and the resource. Test
// mode or a missing root gives null, which Open turns into an immediate result.
Handle<Popup> Popup::Load(const std::string& popName, bool foremost, Ref<Template> externalPrefab) {
    if (testMode || !PopupRoot::Instance()) return nullptr;
    while (true) {
        const int index = recycles.FindIndex([&](const RecycleInstance& entry) { return entry.name == popName; });
        if (index < 0) break;
        const RecycleInstance entry = recycles.RemoveAt(index);
        // The timed task must be stopped before the popup is handed out, or it would still run on
        // behalf of an entry that is no longer in the list.
        CoroutineTaskManager::RemoveTask(entry.waitHandle);
        // The popup may have been destroyed while its entry waited; the loop then tries the next
        // entry of that name.
        if (!entry.pop) continue;
        // These flags are left from the previous use. With isReleased still set, the next Release
        // would return without closing anything.
        entry.pop->isReleased = entry.pop->isBuildDone = entry.pop->isOk = false;
        return entry.pop;
    }
    if (externalPrefab) return OnLoaded(externalPrefab, popName, foremost, true);
    return OnLoaded(Resources::Load<Template>(PathOf(popName)), popName, foremost, false);
}

Handle<Popup> Popup::OnLoaded(const Ref<Template>& source, const std::string& name, bool foremost, bool) {
    const Handle<PopupRoot> root = PopupRoot::Instance();
    if (!source || !root) return nullptr;
    const Handle<Node> copy = root->Place(source, foremost);
    if (!copy) return nullptr;
    const Handle<Popup> pop = copy->GetComponent<Popup>();
    if (!pop) {
        // A template without a Popup component would otherwise leave its copy under the root.
        copy->Destroy();
        return nullptr;
    }
    // The node's name is the key under which Recycle files the popup, so it has to equal the name
    // that callers load by.
    copy->SetName(name);
    copy->SetActive(false);
    return pop;
}

// A null handle means no task is pending. Either the callback has already run, in test mode or
// with a recycled popup, or the root or the template was not found and the callback does not run.
TaskHandle Popup::LoadAsync(Ref<CancellableSignal> signal, const std::string& popName, bool foremost,
                            Delegate<void(Handle<Popup>)> loadDoneCallback) {
    if (testMode) {
        loadDoneCallback.CallIfSet(nullptr);
        return nullptr;
    }
    if (!PopupRoot::Instance()) return nullptr;
    // Only an entry whose popup still exists counts, so the Load below finds a recycled popup and
    // does not load the template in this frame.
    if (recycles.FindIndex([&](const RecycleInstance& entry) { return entry.name == popName && entry.pop; }) >= 0) {
        loadDoneCallback.CallIfSet(Load(popName, foremost));
        return nullptr;
    }
    if (!Resources::Locate(PathOf(popName), {".xml"})) return nullptr;
    return CoroutineTaskManager::AddTask(LoadLater(std::move(signal), popName, foremost, std::move(loadDoneCallback)));
}

// The name and the callback are taken by value because the coroutine goes on after the caller's
// arguments are gone. If the load fails, the callback receives null.
Task Popup::LoadLater(Ref<CancellableSignal> signal, std::string popName, bool foremost,
                      Delegate<void(Handle<Popup>)> loadDoneCallback) {
    co_await NextFrame();
    if (CancellableSignal::IsCancelled(signal)) co_return;
    loadDoneCallback.CallIfSet(OnLoaded(Resources::Load<Template>(PathOf(popName)), popName, foremost, false));
}

void Popup::OnCreate() {
    Base::OnCreate();
    // Taken here, before a Build can apply the caller's contentsHeight, so it stays the template's
    // own height.
    if (contentsBase) contentsDefaultHeight = contentsBase->Placement().Height();
    // All three buttons go to the same OnClick, which tells them apart by node.
    for (const Handle<Button>& button : {btnOk, btnCancel, btnX}) {
        if (button) button->OnClick().Add({this, [this, node = button->GetNode()] { OnClick(node); }});
    }
}

void Popup::OnDestroy() {
    // A popup that goes with its scene is no longer open.
    opened.Remove(this);
    Base::OnDestroy();
}

void Popup::OnFirstFrame() {
    // Set before Build, which calls OnRefresh only for a started popup.
    isStarted = true;
    OnStart();
    if (!isBuildDone && !Build()) return;
    // The callback is moved out before the call, so it runs once and a later open can store its
    // own.
    if (const OnLoadedCallback callback = std::exchange(loadedCallback, nullptr)) callback(this);
}

void Popup::Open(Ref<Params> params, OnResultCallback callback, OnLoadedCallback loaded) {
    // Reopening an open popup first reports a result to the earlier caller, before that caller's
    // callback is overwritten below.
    if (isOpened) Close();
    isOpened = true;
    resultCallback = std::move(callback);
    GetNode()->SetActive(false);
    GetNode()->SetActive(true);
    SetShow(true);
    keepParam = std::move(params);
    // Numbers grow with each open, so a smaller order means opened earlier. Solo hiding depends on
    // this.
    order = lastOrder++;
    SetManaged(keepParam->managed || forceManaged);
    if (isStarted) {
        // A started popup gets no further OnFirstFrame, so a recycled one has to build here.
        if ((keepParam->directBuild || isRecycled) && !Build()) {
            Log::Error(Format("POPUP:OPEN_FAILED:{0}", GetNode()->Name()));
            return;
        }
        loaded.CallIfSet(this);
    } else {
        loadedCallback = std::move(loaded);
    }
    onOpenedListener(this);
}

bool Popup::IsSolo() const { return keepParam && (keepParam->solo || forceSolo); }

bool Popup::HidesScene() const { return keepParam && (keepParam->hideScene || forceHideScene); }

// Fails only when there is no parameter record. The caption, button and height steps come before
// OnRefresh so that the scroll area is measured from the final contents.
bool Popup::Build() {
    if (!keepParam) return false;
    isReleased = false;
    if (HidesScene()) Present::Hide();
    if (IsSolo()) {
        // With popups of order 0, 1 and 2 open and number 2 solo, 0 and 1 are hidden once each.
        // Close gives each of them one show back.
        for (const Handle<Popup>& other : List<Handle<Popup>>(opened)) {
            if (other && other != this && other->order < order) other->ShowWithCount(false);
        }
    }
    OnBuild();
    // Zero or less leaves the height as it is.
    if (keepParam->contentsHeight > 0) SetContentsHeight(keepParam->contentsHeight);
    if (isStarted) OnRefresh();
    if (culling) culling->UpdateEnables();
    // The canvas that the popup does not sit on is drawn again.
    if (const Handle<PopupRoot> root = PopupRoot::Instance()) {
        const Handle<Canvas> other = keepParam->foremost ? root->Canvas() : root->ForemostCanvas();
        if (other) {
            other->SetEnabled(false);
            other->SetEnabled(true);
        }
    }
    ResetLayout();
    isBuildDone = true;
    return true;
}

void Popup::OnBuild() {
    if (keepParam->btnOkIsImage) {
        // An image button has no caption to judge by, so it is shown directly; the caption path
        // would hide it when its label is empty or absent.
        SetBtnOkVisible(true);
    } else {
        SetBtnOkString(keepParam->btnOkText);
    }
    if (keepParam->btnCancelIsImage) {
        SetBtnCancelVisible(true);
    } else {
        SetBtnCancelString(keepParam->btnCancelText);
    }
    SetBtnXVisible(keepParam->useBtnX);
    if (blindBase) SetBlind(keepParam->blind || forceBlind);
}

void Popup::OnRefresh() {
    if (scroller) UpdateDragArea();
}

void Popup::Refresh() {
    if (isStarted) OnRefresh();
}

void Popup::UpdateDragArea() {
    if (!scroller) return;
    const Handle<RectTransform> content = scroller->Content();
    // The layout is rebuilt first, since the size read below depends on it.
    if (content) Layout::RebuildNow(*content->GetNode());
    if (updateScrollerSize && content && contentsBase) {
        Vector2 size = contentsBase->Placement().Size();
        // The padding is added only along a scrolling axis: contents of 600 by 900 with a padding
        // of 40 in a vertical scroller give 600 by 940.
        if (scroller->IsHorizontal()) size.x += scrollAreaEndPadding;
        if (scroller->IsVertical()) size.y += scrollAreaEndPadding;
        content->SetSizeDelta(size);
        const Vector2 position = scroller->NormalizedPosition();
        // After a change of size the old position can lie outside the range; 1.2 is brought back
        // to 1.
        scroller->SetNormalizedPosition({Math::Clamp01(position.x), Math::Clamp01(position.y)});
    }
}

void Popup::SetupResult(Result& result) {
    result.pop = this;
    result.isOk = isOk;
}

void Popup::Close() {
    if (!isOpened) return;
    // It goes at once, so the rest of the double tap that closed it would land on what lay under it.
    EventSystem::EndTapSeries();
    // Closing gives one number back. With orders 0, 1 and 2, closing 1 takes lastOrder from 3 to
    // 2, and the loop below turns 2 into 1, so the next open gets 2 and the row has no gap.
    lastOrder = std::max(lastOrder - 1, 0);
    isOpened = false;
    isBuildDone = false;
    GetNode()->SetActive(false);
    loadedCallback = nullptr;
    // Moved out now and called at the very end, so the caller can open another popup, or this one
    // again, after the closing steps are done.
    const OnResultCallback callback = std::exchange(resultCallback, nullptr);
    // The result is filled before OnClose, so a change to isOk made there does not reach the
    // caller.
    const Ref<Result> result = CreateResult();
    SetupResult(*result);

    OnClose();
    opened.Remove(this);
    managedStatus = false;
    onClosedListener(this);

    const bool wasSolo = IsSolo();
    // The loop walks a copy, so changes to the open list during the calls do not disturb it.
    for (const Handle<Popup>& other : List<Handle<Popup>>(opened)) {
        if (!other) continue;
        if (wasSolo && other->order < order) other->ShowWithCount(true);
        if (other->order >= order) --other->order;
    }
    if (HidesScene()) Present::Show();
    callback.CallIfSet(result);
}

// Also works on a popup that was already closed: Close then returns at once, and the popup is
// still recycled or destroyed. A second call does nothing.
void Popup::Release() {
    if (isReleased) return;
    Close();
    OnReleasePop();
    isReleased = true;
    if (keepParam && keepParam->recycle) {
        Recycle();
    } else {
        DestroyOnce();
    }
}

void Popup::Recycle() {
    // Stays set from here on, so each later open builds at once.
    isRecycled = true;
    const std::string name = GetNode()->Name();
    // The wait overlay is held as long, so that the back key waits too.
    View::Wait::Active(RecycleSeconds, false, nullptr);
    recycles.Add({.name = name, .pop = this, .waitHandle = CoroutineTaskManager::AddTask(ForgetRecycled(name))});
}

Task Popup::ForgetRecycled(std::string name) {
    co_await Seconds(RecycleSeconds);
    // Looks the entry up again after the wait, because a Load or a purge may have removed it.
    const int index = recycles.FindIndex([&](const RecycleInstance& entry) { return entry.name == name; });
    if (index < 0) co_return;
    if (const Handle<Popup> pop = recycles.RemoveAt(index).pop) pop->DestroyOnce();
}

void Popup::DoDestroyAllRecycles() {
    // The list is emptied before the loop, so nothing can take out a popup that is about to be
    // destroyed.
    const List<RecycleInstance> all = std::exchange(recycles, {});
    for (const RecycleInstance& entry : all) {
        CoroutineTaskManager::RemoveTask(entry.waitHandle);
        if (entry.pop) entry.pop->DestroyOnce();
    }
}

void Popup::DestroyOnce() {
    if (isDestroy) return;
    isDestroy = true;
    // Drops this popup's hold on the caller's record, with its delegates and extra data, without
    // waiting for the node to go.
    keepParam = nullptr;
    GetNode()->Destroy();
}

void Popup::Ok() {
    if (!isOpened) return;
    // Must come before Release, because Close copies isOk into the result.
    isOk = true;
    Release();
}

void Popup::Abort() {
    if (!isOpened) return;
    // Only the caller is left out; the closed listeners still hear of it.
    resultCallback = nullptr;
    Release();
}

void Popup::OnClick(Handle<Node> clicked) {
    if (!isOpened) return;
    isOk = IsBtnOk(clicked);
    // Holds the record through both hooks, since a hook that destroys the popup clears keepParam.
    const Ref<Params> params = keepParam;
    if (!OnClickOverride(clicked)) return;
    // The popup's own hook is asked first and the caller's second; a false from either keeps the
    // popup open.
    if (params->onClickOverrideExternal && !params->onClickOverrideExternal(this, clicked)) return;
    Release();
}

void Popup::OnBack() {
    if (!keepParam || keepParam->backBtnLock) return;
    // The caller's handler takes over completely, so the popup closes only if that handler closes
    // it.
    if (keepParam->onBackOverrideExternal) return keepParam->onBackOverrideExternal(this);
    if (keepParam->backBtnIsOk) {
        if (!isOpened) return;
        isOk = true;
    }
    Release();
}

void Popup::ShowWithCount(bool show) {
    if (show) {
        // Stops at zero, so a show without an earlier hide does not cancel out the next hide.
        hideCount = std::max(hideCount - 1, 0);
        if (hideCount == 0) SetShow(true);
    } else if (hideCount++ == 0) {
        SetShow(false);
    }
}

std::string Popup::LabelOf(const Handle<Button>& button) {
    if (!button) return "";
    const Handle<Text> label = button->GetNode()->GetComponentInChildren<Text>(true);
    return label ? label->GetText() : "";
}

void Popup::SetLabelOf(const Handle<Button>& button, const std::string& text) {
    if (!button) return;
    if (const Handle<Text> label = button->GetNode()->GetComponentInChildren<Text>(true)) label->SetText(text);
}

namespace {

bool IsButtonShown(const Handle<Button>& button) { return button && button->GetNode()->IsActiveSelf(); }

void ShowButton(const Handle<Button>& button, bool visible) {
    if (button) button->GetNode()->SetActive(visible);
}

bool IsButtonEnabled(const Handle<Button>& button) { return button && button->Interactable(); }

void EnableButton(const Handle<Button>& button, bool enable) {
    if (button) button->SetInteractable(enable);
}

}

std::string Popup::BtnOkString() const { return LabelOf(btnOk); }

// Visibility follows the text read back from the label, so a button without a label is hidden
// whatever text is passed.
void Popup::SetBtnOkString(const std::string& text) {
    SetLabelOf(btnOk, text);
    SetBtnOkVisible(!BtnOkString().empty());
}

bool Popup::BtnOkVisible() const { return IsButtonShown(btnOk); }
void Popup::SetBtnOkVisible(bool visible) { ShowButton(btnOk, visible); }
bool Popup::BtnOkEnable() const { return IsButtonEnabled(btnOk); }
void Popup::SetBtnOkEnable(bool enable) { EnableButton(btnOk, enable); }
bool Popup::IsBtnOk(const Handle<Node>& clicked) const { return btnOk && clicked && clicked == btnOk->GetNode(); }

std::string Popup::BtnCancelString() const { return LabelOf(btnCancel); }

void Popup::SetBtnCancelString(const std::string& text) {
    SetLabelOf(btnCancel, text);
    SetBtnCancelVisible(!BtnCancelString().empty());
}

bool Popup::BtnCancelVisible() const { return IsButtonShown(btnCancel); }
void Popup::SetBtnCancelVisible(bool visible) { ShowButton(btnCancel, visible); }
bool Popup::BtnCancelEnable() const { return IsButtonEnabled(btnCancel); }
void Popup::SetBtnCancelEnable(bool enable) { EnableButton(btnCancel, enable); }
bool Popup::BtnXVisible() const { return IsButtonShown(btnX); }
void Popup::SetBtnXVisible(bool visible) { ShowButton(btnX, visible); }

bool Popup::Blind() const { return blindBase && blindBase->IsActiveSelf(); }

void Popup::SetBlind(bool visible) {
    if (blindBase) blindBase->SetActive(visible);
}

float Popup::ContentsHeight() const { return contentsBase ? contentsBase->Placement().Height() : 0; }

void Popup::SetContentsHeight(float height) {
    if (contentsBase) contentsBase->Placement().SetSizeAlong(1, height);
}

void Popup::SetManaged(bool value) {
    managedStatus = value;
    if (!value) {
        opened.Remove(this);
    } else if (opened.IndexOf(this) < 0) {
        opened.Add(this);
    }
}

Handle<Popup> Popup::Focused() { return opened.IsEmpty() ? nullptr : opened.Last(); }

void Popup::SetActivate(bool value) {
    if (Active_ == value) return;
    // Has to change before UpdateScreenLock, which compares its argument with IsShownPop and so
    // with this flag.
    Active_ = value;
    if (const Handle<PopupRoot> root = PopupRoot::Instance()) root->SetShow(value);
    UpdateScreenLock(value);
    opened.RemoveAll([](const Handle<Popup>& pop) { return !pop; });
}

void Popup::UpdateScreenLock(bool value) {
    if (value == screenLocked) return;
    // A value that disagrees with what is on screen is ignored: false has no effect while the
    // popups are active and one is open. Together with the test above, listeners are told of real
    // changes only.
    if (value != IsShownPop()) return;
    screenLocked = value;
    BroadcastTunnel<int, bool>::Notify(SCREEN_LOCK, value);
}

void Popup::ReleaseAll(bool isAbort) {
    // Release takes popups out of the open list, so the loop needs its own copy.
    for (const Handle<Popup>& pop : List<Handle<Popup>>(opened)) {
        if (!pop) continue;
        if (isAbort) {
            if (!pop->isOpened) continue;
            pop->resultCallback = nullptr;
        }
        pop->Release();
    }
    opened.Clear();
}

// The order matters. ReleaseAll can put popups on the reuse list, so that list is destroyed after
// it, and the open list must be empty for the unlock to pass the IsShownPop test. The listeners
// are cleared last and still hear these closes.
void Popup::Purge() {
    ReleaseAll(true);
    DoDestroyAllRecycles();
    Active_ = true;
    if (const Handle<PopupRoot> root = PopupRoot::Instance()) root->SetShow(true);
    UpdateScreenLock(false);
    lastOrder = 0;
    onOpenedListener.Clear();
    onClosedListener.Clear();
}

}
