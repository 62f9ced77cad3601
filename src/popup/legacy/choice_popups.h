#pragma once

#include "popup/legacy/titled_popup.h"

namespace Engine {
class InputField;
}

namespace Extension::Lumo3D {
class IndexableComponent;
}

namespace Program::Presents::PopupController {

/// A notice whose OK button shows a price, in a game currency or as the store's texts.
class PricedPopup : public NoticePopup {
    COMPONENT(PricedPopup, NoticePopup);

public:
    enum class Type { Basic, Iap };

    class Params : public NoticePopup::Params {
    public:
        int background = 0;
        Type type = Type::Basic;
        /// The currency's icon and the amount, for Basic.
        int iconType = 0;
        int price = 0;
        /// For Iap.
        std::string currency;
        std::string priceStr;
    };

    void SetBackground(int index);
    void SetPosition(int index);
    void SetType(Type type);
    Handle<Engine::Text> PriceLabel() const { return priceLabel; }
    void SetCurrencyText(const std::string& text);
    void SetPriceString(const std::string& text);

protected:
    void OnBuild() override;

private:
    Handle<IndexableComponent> indexableBackground;
    Handle<IndexableComponent> indexableOkTextPosition;
    List<Handle<IndexableComponent>> indexableTypes;
    /// The currency's icon by index, and the amount beside it.
    Handle<IndexableComponent> priceIcon;
    Handle<Engine::Text> priceLabel;
    Handle<Engine::Text> currencyText;
    Handle<Engine::Text> priceString;
};

/// A notice with a list of items to choose one from.
class SelectPopup : public NoticePopup {
    COMPONENT(SelectPopup, NoticePopup);

public:
    using SelectCallback = Delegate<void(Handle<SelectPopup>, int index, Handle<Node> item)>;

    struct Layout {
        List<Vector3> positions;
        float addHeight = 0;
        STRUCT_FIELDS(positions, addHeight);
    };

    class Params : public NoticePopup::Params {
    public:
        List<std::string> items;
        int selectedIdx = -1;
        SelectCallback createItemCallback;
        SelectCallback selectCallback;
        SelectCallback deselectCallback;
        Delegate<void(Handle<SelectPopup>, Handle<Node>)> extraEventCallback;
        /// The item views placed in the template, in place of copies.
        bool useStatic = false;
        bool useCustomLayout = false;
        bool useScrollCulling = false;
    };

    class Result : public Popup::Result {
    public:
        std::string ToString() const override;

        int selectedIdx = -1;
    };

    const List<std::string>& Items() const { return items; }
    const List<Handle<Node>>& ItemObjs() const { return itemObjs; }
    int SelectedIndex() const { return selectedIndex; }
    /// Clamped: below 0 selects nothing, beyond the last selects the last.
    void SetSelectedIndex(int value);
    /// Empty when nothing is selected.
    std::optional<std::string> SelectedItem() const;
    Handle<Node> SelectedItemObject() const;
    void Deselect();
    /// The index is the number before the first "." of the item's name.
    void OnSelect(Handle<Node> clicked);
    void OnClickExtra(Handle<Node> clicked);

protected:
    void OnBuild() override;
    Ref<Popup::Result> CreateResult() override { return MakeRef<Result>(); }
    void SetupResult(Popup::Result& result) override;
    void OnReleasePop() override;

private:
    Ref<Params> SelectParams() const { return GetParam().Cast<Params>(); }

    Handle<Node> itemBase;
    Ref<Template> itemPrefab;
    Vector2 itemStartPos;
    List<Layout> customLayouts;
    int itemColumnCount = 0;
    Vector2 itemSize;
    List<std::string> items;
    List<Handle<Node>> itemObjs;
    int selectedIndex = -1;
};

/// A notice with a row of buttons; it reports the last one pressed.
class SwitchPopup : public NoticePopup {
    COMPONENT(SwitchPopup, NoticePopup);

public:
    struct ButtonData {
        ButtonData() : btnIsImage(true) {}
        ButtonData(std::string text) : btnText(std::move(text)) {}

        std::string btnText;
        bool btnIsImage = false;
    };

    class Params : public NoticePopup::Params {
    public:
        List<ButtonData> buttonDatas;
    };

    class Result : public Popup::Result {
    public:
        std::string ToString() const override;

        int selectButton = -1;
    };

    void OnCreate() override;

    int ButtonCount() const { return buttons.Count(); }
    int BtnCount() const { return ButtonCount(); }
    Handle<Engine::Button> GetButton(int index) const { return buttons.GetOrDefault(index); }
    std::string GetButtonString(int index) const;
    /// A button shows exactly while its caption is not empty; one without a caption stays hidden.
    void SetButtonString(int index, const std::string& text);
    void ClearButtons();
    bool ButtonVisibles() const { return buttonBase && buttonBase->IsActiveSelf(); }
    void SetButtonVisibles(bool visible);
    void SetBtnVisible(int index, bool visible);
    bool GetBtnVisible(int index) const;
    void SetBtnEnable(int index, bool enable);
    bool GetBtnEnable(int index) const;

protected:
    void OnBuild() override;
    bool OnClickOverride(const Handle<Node>& clicked) override;
    Ref<Popup::Result> CreateResult() override { return MakeRef<Result>(); }
    void SetupResult(Popup::Result& result) override;

private:
    Handle<Node> buttonBase;
    List<Handle<Engine::Button>> buttons;
    int selectButton = 0;
};

/// A notice with a gauge that follows a callback until it is full.
class GaugePopup : public NoticePopup {
    COMPONENT(GaugePopup, NoticePopup);

public:
    using GetProgressCallback = Delegate<float(Handle<GaugePopup>)>;

    class Params : public NoticePopup::Params {
    public:
        /// Cancel only while it runs, OK only once it is full.
        bool autoVisibleBtnOkCancel = true;
        bool completeRelease = false;
        GetProgressCallback progressCallback;
        Delegate<void(Handle<GaugePopup>)> completeCallback;
    };

    Handle<Engine::Image> Gauge() const { return gauge; }
    bool GaugeVisible() const { return gaugeBase && gaugeBase->IsActiveSelf(); }
    float Progress() const;
    void SetGaugeCallback(GetProgressCallback callback);
    void Complete();
    int Generation() const { return generation; }

protected:
    void OnBuild() override;

private:
    Task Follow(GetProgressCallback callback, int forGeneration);
    float Read(const GetProgressCallback& callback);

    Handle<Node> gaugeBase;
    Handle<Engine::Image> gauge;
    int generation = 0;
};

/// A notice with text fields, and extra lines under them.
class InputPopup : public NoticePopup {
    COMPONENT(InputPopup, NoticePopup);

public:
    using ValidCheckCallback = Delegate<bool(Handle<InputPopup>)>;
    using FieldCallback = Delegate<void(Handle<InputPopup>, std::string)>;

    struct DefaultInput {
        std::string text;
        std::optional<std::string> placeHolder;
    };

    class Params : public NoticePopup::Params {
    public:
        /// OK stays off while any field is empty.
        bool isAutoDisableIfEmpty = false;
        List<DefaultInput> defaultInputValues;
        /// By field; an empty one is skipped.
        List<FieldCallback> endEditCallback;
        List<FieldCallback> updateCallback;
        /// Absent hides the extra lines; empty shows their area without lines.
        std::optional<List<std::string>> extraLabelValues;
        ValidCheckCallback customBtnOkStateCallback;
        /// May keep the popup open on OK.
        ValidCheckCallback tryConfirmCallback;
    };

    Handle<Engine::InputField> Input() const { return GetInputField(0); }
    Handle<Engine::InputField> GetInputField(int index) const { return input.GetOrDefault(index); }
    std::string InputValue() const { return GetInputString(0); }
    void SetInputValue(const std::string& text) { SetInputString(0, text); }
    std::string GetInputString(int index) const;
    void SetInputString(int index, const std::string& text);
    int InputCount() const { return input.Count(); }
    void ClearInputFields();
    int ExtraLabelCount() const { return extraLabels.Count(); }
    Handle<Engine::Text> GetExtraLabel(int index) const { return extraLabels.GetOrDefault(index); }
    std::string GetExtraLabelString(int index) const;
    void SetExtraLabelString(int index, const std::string& text);
    void ClearExtraLabels();
    bool ExtraLabelVisibles() const { return extraLabelBase && extraLabelBase->IsActiveSelf(); }
    void SetExtraLabelVisibles(bool visible);
    void OnCheckEmpty(const std::string& text);
    void OnCheckCustomBtnOkState(const std::string& text);

protected:
    void OnBuild() override;
    void OnClose() override;
    bool OnClickOverride(const Handle<Node>& clicked) override;

private:
    struct FieldListener {
        Handle<Engine::InputField> field;
        Delegate<void(const std::string&)> listener;
    };

    Handle<Node> inputBase;
    List<Handle<Engine::InputField>> input;
    Handle<Node> extraLabelBase;
    List<Handle<Engine::Text>> extraLabels;
    List<FieldListener> endEditListeners;
    List<FieldListener> updateListeners;
};

}
