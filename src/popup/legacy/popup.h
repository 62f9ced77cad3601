#pragma once

#include "foundation/cancellable_signal.h"
#include "runtime/listeners.h"
#include "view/base/base_view.h"
#include "widgets/toolkit/scroll/rect_culling.h"

namespace Engine {
class ScrollView;
class Text;
}

namespace Program::Presents::PopupController {

/// The older popups: a view opened by its template's name with a parameter record, which reports a result record
/// when it closes. The family keeps its open popups in order, can hide the page or the earlier popups while one is
/// open, and keeps a released popup for a moment so that reopening it by name is cheap.
class Popup : public View::BaseView {
    COMPONENT(Popup, View::BaseView);

public:
    /// How a caller opens a popup. A kind has its own record derived from this one.
    class Params : public Object {
    public:
        /// A button shows when its caption ends up non-empty, or when it is an image button.
        std::string btnOkText;
        std::string btnCancelText;
        bool btnOkIsImage = false;
        bool btnCancelIsImage = false;
        bool blind = false;
        bool useBtnX = true;
        bool backBtnIsOk = false;
        bool backBtnLock = false;
        /// Above 0, the height of the contents.
        float contentsHeight = 0;
        bool foremost = false;
        /// Hide the page while the popup is open.
        bool hideScene = false;
        /// Hide the popups opened before it while it is open.
        bool solo = false;
        /// Count among the open popups: focus, solo and release-all.
        bool managed = true;
        Ref<Object> extraData;
        /// Keep the released popup for reuse during a tenth of a second.
        bool recycle = true;
        /// The caller's veto on closing after a click.
        Delegate<bool(Handle<Popup>, Handle<Node>)> onClickOverrideExternal;
        /// Replaces the back key's handling.
        Delegate<void(Handle<Popup>)> onBackOverrideExternal;
        /// Build again at once when a started popup is opened again.
        bool directBuild = false;
    };

    class Result : public Object {
    public:
        std::string ToString() const override;

        /// Empty when nothing could be loaded.
        Handle<Popup> pop;
        bool isOk = false;
    };

    using OnResultCallback = Delegate<void(Ref<Result>)>;
    using OnLoadedCallback = Delegate<void(Handle<Popup>)>;

    static constexpr int SCREEN_LOCK = 7771;
    static constexpr std::string_view basePath = "popup/";

    /// Loads and opens the template by name, or an external one. A popup that cannot be loaded reports a result at
    /// once: not OK, or OK in test mode.
    static Handle<Popup> Open(const std::string& name, Ref<Params> params, OnResultCallback resultCallback = {},
                              OnLoadedCallback loadedCallback = {}, Ref<Template> externalPrefab = {});
    /// An inactive copy placed under the popup root, or a recycled one.
    static Handle<Popup> Load(const std::string& popName, bool foremost, Ref<Template> externalPrefab = {});
    /// Loads in a later frame; a cancelled signal drops the answer.
    static TaskHandle LoadAsync(Ref<CancellableSignal> signal, const std::string& popName, bool foremost,
                                Delegate<void(Handle<Popup>)> loadDoneCallback);

    /// The newest open managed popup.
    static Handle<Popup> Focused();
    static bool IsShownPop() { return Active_ && OpenCount() > 0; }
    static bool Activate() { return Active_; }
    static void SetActivate(bool value);
    static void ReleaseAll(bool isAbort);
    static void Purge();
    static void Setup() { Purge(); }
    static void DoDestroyAllRecycles();
    static void UpdateScreenLock(bool value);
    static bool TestMode() { return testMode; }
    static void SetTestMode(bool value) { testMode = value; }
    static const List<Handle<Popup>>& Opened() { return opened; }
    static int OpenCount() { return opened.Count(); }
    static Listeners<void(Handle<Popup>)>& OnOpenedListener() { return onOpenedListener; }
    static Listeners<void(Handle<Popup>)>& OnClosedListener() { return onClosedListener; }
    static bool ScreenLocked() { return screenLocked; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

    void Open(Ref<Params> params, OnResultCallback resultCallback = {}, OnLoadedCallback loadedCallback = {});
    /// The caller receives the result; the popup stays for a later open.
    void Close();
    /// Closes and then keeps the popup for reuse, or destroys it.
    void Release();
    /// Closes with OK.
    void Ok();
    /// Closes without telling the caller.
    void Abort();
    bool Build();
    void Refresh();
    /// Counted: a popup hidden twice shows again after two shows.
    void ShowWithCount(bool show);
    /// Where the template's controls report their clicks.
    void OnClick(Handle<Node> clicked);
    virtual void OnBack();

    const Ref<Params>& GetParam() const { return keepParam; }
    template <class T>
    Ref<T> GetParam() const {
        return keepParam.As<T>();
    }

    std::string BtnOkString() const;
    void SetBtnOkString(const std::string& text);
    bool BtnOkVisible() const;
    void SetBtnOkVisible(bool visible);
    bool BtnOkEnable() const;
    void SetBtnOkEnable(bool enable);
    bool IsBtnOk(const Handle<Node>& clicked) const;
    std::string BtnCancelString() const;
    void SetBtnCancelString(const std::string& text);
    bool BtnCancelVisible() const;
    void SetBtnCancelVisible(bool visible);
    bool BtnCancelEnable() const;
    void SetBtnCancelEnable(bool enable);
    bool BtnXVisible() const;
    void SetBtnXVisible(bool visible);
    bool Blind() const;
    void SetBlind(bool visible);

    Handle<Node> ContentsBase() const { return contentsBase; }
    /// Keeps only the rows that show in a long scrolled popup active; none unless the popup has one.
    const Handle<Extension::Lumo3D::UI::RectCulling>& ScrollCulling() const { return culling; }
    Handle<RectTransform> ContentsBaseTransform() const {
        return contentsBase ? contentsBase->GetTransform() : nullptr;
    }
    Handle<Node> ScreenAreaContents() const { return screenAreaContents; }
    Handle<RectTransform> ScreenAreaContentsTransform() const {
        return screenAreaContents ? screenAreaContents->GetTransform() : nullptr;
    }
    Handle<Node> SafeAreaContents() const { return safeAreaContents; }
    Handle<RectTransform> SafeAreaContentsTransform() const {
        return safeAreaContents ? safeAreaContents->GetTransform() : nullptr;
    }
    float ContentsDefaultHeight() const { return contentsDefaultHeight; }
    float ContentsHeight() const;
    void SetContentsHeight(float height);

    bool IsOpened() const { return isOpened; }
    bool IsBuildDone() const { return isBuildDone; }
    bool IsStarted() const { return isStarted; }
    int Order() const { return order; }
    int HideCount() const { return hideCount; }
    bool Managed() const { return managedStatus; }
    void SetManaged(bool value);
    bool ForceHideScene() const { return forceHideScene; }
    bool ForceBlind() const { return forceBlind; }
    bool ForceSolo() const { return forceSolo; }
    bool ForceManaged() const { return forceManaged; }
    const OnResultCallback& ResultCallback() const { return resultCallback; }
    const OnLoadedCallback& LoadedCallback() const { return loadedCallback; }

protected:
    virtual void UpdateDragArea();
    virtual Ref<Result> CreateResult() { return MakeRef<Result>(); }
    virtual void SetupResult(Result& result);
    virtual void OnStart() {}
    virtual void OnBuild();
    virtual void OnRefresh();
    virtual void OnClose() {}
    /// After the close of a release, before the popup is recycled or destroyed.
    virtual void OnReleasePop() {}
    /// True lets the click close the popup.
    virtual bool OnClickOverride(const Handle<Node>&) { return true; }

    bool isOk = false;

private:
    struct RecycleInstance {
        std::string name;
        Handle<Popup> pop;
        TaskHandle waitHandle;
    };

    static Handle<Popup> OnLoaded(const Ref<Template>& source, const std::string& name, bool foremost, bool isExternal);
    static Task LoadLater(Ref<CancellableSignal> signal, std::string popName, bool foremost,
                          Delegate<void(Handle<Popup>)> loadDoneCallback);
    static Task ForgetRecycled(std::string name);
    static std::string PathOf(const std::string& name);
    static std::string LabelOf(const Handle<Engine::Button>& button);
    static void SetLabelOf(const Handle<Engine::Button>& button, const std::string& text);
    void Recycle();
    void DestroyOnce();
    bool IsSolo() const;
    bool HidesScene() const;

    [[clang::no_destroy]] static inline Listeners<void(Handle<Popup>)> onOpenedListener;
    [[clang::no_destroy]] static inline Listeners<void(Handle<Popup>)> onClosedListener;
    static inline int lastOrder = 0;
    static inline bool testMode = false;
    [[clang::no_destroy]] static inline List<RecycleInstance> recycles;
    [[clang::no_destroy]] static inline List<Handle<Popup>> opened;
    static inline bool Active_ = true;
    static inline bool screenLocked = false;

    Ref<Params> keepParam;
    OnResultCallback resultCallback;
    OnLoadedCallback loadedCallback;
    bool forceHideScene = false;
    bool forceBlind = false;
    bool forceSolo = false;
    bool forceManaged = false;
    bool managedStatus = false;
    Handle<Engine::Button> btnOk;
    Handle<Engine::Button> btnCancel;
    Handle<Engine::Button> btnX;
    Handle<Node> blindBase;
    Handle<Engine::ScrollView> scroller;
    Handle<Extension::Lumo3D::UI::RectCulling> culling;
    float scrollAreaEndPadding = 0;
    Handle<Node> contentsBase;
    Handle<Node> screenAreaContents;
    Handle<Node> safeAreaContents;
    int order = 0;
    float contentsDefaultHeight = 0;
    bool updateScrollerSize = false;
    bool isOpened = false;
    bool isReleased = false;
    bool isDestroy = false;
    bool isRecycled = false;
    bool isStarted = false;
    bool isBuildDone = false;
    int hideCount = 0;
};

}
