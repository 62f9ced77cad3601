#pragma once

#include <vector>

#include "popup/base/base_pop_view.h"

namespace Program::Presents::PopupController {

/// The presenter of one popup: it owns a copy of the popup's template, with its view, and the data that the view
/// shows. It goes through four chains (open, show, hide, close); each runs the popup's own tasks first, in order, and
/// then does its fixed work. A presenter serves one open-to-close cycle; its holder makes a new one for the next.
///
/// A concrete popup names its template, allocates its data, and may supply tasks, bind its view's events in CreatePop
/// (after the base), and fill its data before it calls the base Show.
class BasePop : public Object {
public:
    /// Template paths are relative to this folder, unless they already contain it.
    static constexpr std::string_view BaseTemplatePath = "popup/";

    /// False when the view could not be made. An opened presenter keeps its first settings.
    bool Open(bool foremost = false, bool delayAlloc = false);
    /// Loads the popup's template, so that an Open in a later frame only copies it. A broken template is left for
    /// the Open to report.
    void LoadTemplate() const;
    /// Releases the view and the data; only acts once the open chain has ended. A shown popup goes without a hide.
    void Close();
    /// False before the open chain has ended, or when the view cannot be made.
    virtual bool Show();
    virtual void Hide();
    /// The back key, when this popup is on top and lets it through.
    virtual void Back();

    /// The view must exist; a later handler of the key replaces the earlier.
    void BindEvent(View::EventKey key, View::EventHandler handler);

    bool IsOpened() const { return isOpened; }
    /// Closed, or its view went without a close, with the world that held it (as when the game quits and starts
    /// again in the same process) or with a parent: it never opens again, and its holder makes a new one.
    bool HasEnded() const { return hasEnded; }
    bool IsShown() const { return isShown; }
    /// Shown, or on its way to be: a pool must not hand it out again.
    bool IsBusy() const { return isShown || isAppearing || static_cast<bool>(showTask); }
    BasePopView::TopViewOrderType TopViewOrder() const;
    bool IsFullScreen() const { return view && view->IsFullScreen(); }
    bool ForceBack() const { return view && view->ForceBack(); }
    /// Empty once the view is gone.
    const Ref<PopEvent>& OnShowEvent() const { return onShowEvent; }
    const Ref<PopEvent>& OnHideEvent() const { return onHideEvent; }
    const Handle<BasePopView>& BaseView() const { return view; }
    const Ref<BasePopViewData>& BaseData() const { return data; }
    const Handle<Node>& ViewObject() const { return viewObject; }
    bool HasOpenTasks() { return !OpenTasks().empty(); }
    bool IsFailedToShow() const { return isFailedToShow; }

protected:
    virtual std::string TemplatePath() const = 0;
    /// A popup that must close with the application names a key here.
    virtual std::string ExtraCloseKey() const { return {}; }
    virtual Ref<BasePopViewData> AllocData() = 0;
    /// Asked anew each time a chain starts.
    virtual std::vector<Task> OpenTasks() { return {}; }
    virtual std::vector<Task> CloseTasks() { return {}; }
    virtual std::vector<Task> ShowTasks() { return {}; }
    virtual std::vector<Task> HideTasks() { return {}; }
    /// Set from a show task to stop the show; it is read after each step that waits, and never cleared.
    void SetIsFailedToShow(bool value) { isFailedToShow = value; }

    virtual bool CreatePop();
    virtual void DestroyPop();
    /// The view's close button or its blind: it hides the popup, unless the popup asks something that this must
    /// answer.
    virtual void OnClickClose() { Hide(); }

private:
    /// The template's resource path, empty when the popup names none.
    std::string TemplateResource() const;
    /// CreatePop, where a machine that runs short of memory is no fault of the popup: the player is told, and the
    /// next open tries again.
    bool MakeView();
    void TellNotMade(const std::exception& exception);
    Task OpenChain(std::vector<Task> tasks);
    Task CloseChain(std::vector<Task> tasks);
    Task ShowChain(std::vector<Task> tasks);
    Task HideChain(std::vector<Task> tasks);
    void EndShowTask();
    void EndHideTask();
    void OnViewShown();
    void OnViewHidden();
    void OnViewDestroyed();

    Handle<BasePopView> view;
    Ref<BasePopViewData> data;
    bool isOpened = false;
    bool isShown = false;
    /// From the hand-over to the view until it has finished showing.
    bool isAppearing = false;
    bool foremost = false;
    bool delayAlloc = false;
    Ref<PopEvent> onShowEvent = MakeRef<PopEvent>();
    Ref<PopEvent> onHideEvent = MakeRef<PopEvent>();
    Handle<Node> viewObject;
    TaskHandle openTask;
    TaskHandle showTask;
    TaskHandle hideTask;
    bool isFailedToShow = false;
    bool hasEnded = false;
};

/// A presenter that knows its view and data by their own classes.
template <class TView, class TData>
    requires std::derived_from<TView, BasePopView> && std::derived_from<TData, BasePopViewData>
class GenericBasePop : public BasePop {
public:
    const Handle<TView>& CastedView() const { return castedView; }
    const Ref<TData>& CastedData() const { return castedData; }

protected:
    Ref<BasePopViewData> AllocData() override { return castedData = MakeRef<TData>(); }

    /// A template whose view is of another class is a mistake in the template, and throws.
    bool CreatePop() override {
        if (!BasePop::CreatePop()) return false;
        castedView = BaseView().template Cast<TView>();
        return true;
    }

private:
    Handle<TView> castedView;
    Ref<TData> castedData;
};

}
