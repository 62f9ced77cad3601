/*
 * Fills five kinds of popup from their parameters: a price beside OK, a choice from a list, a row
 * of buttons, a progress gauge and text fields. OnBuild first runs the titled base build, then
 * reads the Params and sets up the template's parts, skipping optional ones that are absent.
 * Button and input popups inspect clicks in OnClickOverride, while created list items lead to
 * OnSelect. The list and button popups copy their index into the Result in SetupResult. The gauge
 * is driven by a per-frame task, and the input popup takes off in OnClose the listeners it added
 * in OnBuild.
 */
#include "popup/legacy/choice_popups.h"

#include <charconv>

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/components/indexable_component.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/format.h"

namespace Program::Presents::PopupController {

REGISTER_COMPONENT(PricedPopup, Optional(indexableBackground), Optional(indexableOkTextPosition),
                   Optional(indexableTypes), Optional(priceIcon), Optional(priceLabel), Optional(currencyText),
                   Optional(priceString));
REGISTER_COMPONENT(SelectPopup, Optional(itemBase), itemPrefab, itemStartPos, Optional(customLayouts), itemColumnCount,
                   itemSize);
REGISTER_COMPONENT(SwitchPopup, Optional(buttonBase), Optional(buttons), selectButton);
REGISTER_COMPONENT(GaugePopup, Optional(gaugeBase), Optional(gauge));
REGISTER_COMPONENT(InputPopup, Optional(inputBase), Optional(input), Optional(extraLabelBase), Optional(extraLabels));

namespace {

// A missing label is ignored, so a template may leave out texts its price type does not use.
void SetText(const Handle<Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}

// ---- PricedPopup

void PricedPopup::SetBackground(int index) {
    if (indexableBackground) indexableBackground->ChangeIndex(index);
}

void PricedPopup::SetPosition(int index) {
    if (indexableOkTextPosition) indexableOkTextPosition->ChangeIndex(index);
}

// The enum's number is the index given to the whole list: Basic is 0 and Iap is 1, so reordering
// the enum would change what the template shows.
void PricedPopup::SetType(Type type) { IndexableComponent::SetIndexIterate(indexableTypes, static_cast<int>(type)); }

void PricedPopup::SetCurrencyText(const std::string& text) { SetText(currencyText, text); }

void PricedPopup::SetPriceString(const std::string& text) { SetText(priceString, text); }

void PricedPopup::OnBuild() {
    TitledPopup::OnBuild();
    const Ref<Params> params = GetParam().Cast<Params>();
    SetBackground(params->background);
    // Position 1 makes room for a price label whose own node is active, and 0 is used otherwise.
    // The label is looked at before SetType switches the indexed parts.
    SetPosition(priceLabel && priceLabel->GetNode()->IsActiveSelf() ? 1 : 0);
    SetType(params->type);
    if (params->type == Type::Iap) {
        SetCurrencyText(params->currency);
        SetPriceString(params->priceStr);
    } else {
        if (priceIcon) priceIcon->ChangeIndex(params->iconType);
        SetText(priceLabel, Format("{0:N0}", params->price));
    }
}

// ---- SelectPopup

std::string SelectPopup::Result::ToString() const {
    // Doubled braces print as single ones, giving for instance "{..., selectedIndex:2}" with the
    // base text first.
    return Format("{{{0}, selectedIndex:{1}}}", Popup::Result::ToString(), selectedIdx);
}

void SelectPopup::OnBuild() {
    TitledPopup::OnBuild();
    const Ref<Params> params = SelectParams();
    items = params->items;
    itemObjs = List<Handle<Node>>();
    // One slot per item from the start, so itemObjs and items share their indexes. A slot stays an
    // empty handle when no view is found for it, as with five items and three placed children.
    itemObjs.Resize(items.Count());
    if (params->useStatic) {
        if (itemBase) {
            for (int index = 0; index < itemBase->ChildCount(); ++index) {
                const Handle<Node> child = itemBase->Child(index);
                // Placed children beyond the item count are hidden rather than removed. No click
                // listener is added to placed children here.
                child->SetActive(index < items.Count());
                if (index >= items.Count()) continue;
                itemObjs[index] = child;
                params->createItemCallback.CallIfSet(this, index, child);
            }
        }
    } else if (itemPrefab && itemBase) {
        // The rows of an earlier build are gone; the culler follows only these.
        if (params->useScrollCulling && ScrollCulling()) ScrollCulling()->Clear();
        const Layout* layout = nullptr;
        if (params->useCustomLayout) {
            // A custom layout is used only if it has exactly as many positions as there are items,
            // which keeps positions[index] below in range. The first match wins, and without one
            // the grid is used.
            const int found = customLayouts.FindIndex(
                [&](const Layout& candidate) { return candidate.positions.Count() == items.Count(); });
            if (found >= 0) layout = &customLayouts[found];
        }
        Vector2 position = itemStartPos;
        int column = 0;
        int rowBreaks = 0;
        for (int index = 0; index < items.Count(); ++index) {
            const Handle<Node> item = itemPrefab->Instantiate(itemBase);
            // OnSelect reads the index back from this name, so the number and the "." must stay in
            // front. A createItemCallback that renames the item breaks its selection.
            item->SetName(Format("{0}.{1}", index, items[index]));
            item->Placement().SetLocalScale(Vector3::One());
            itemObjs[index] = item;
            if (index > 0 && !layout) {
                // The first item sits at the start position, and each later one steps right or
                // starts a new row. With three columns, items 1 and 2 raise column to 1 and 2, and
                // item 3 reaches 3 and wraps. A column count below 1 keeps everything in one row.
                if (itemColumnCount < 1 || ++column < itemColumnCount) {
                    position.x += itemSize.x;
                } else {
                    position = {itemStartPos.x, position.y - itemSize.y};
                    column = 0;
                    ++rowBreaks;
                }
            }
            item->Placement().SetAnchoredPosition(
                layout ? Vector2(layout->positions[index].x, layout->positions[index].y) : position);
            if (const Handle<Button> button = item->GetComponent<Button>()) {
                button->OnClick().Add({this, [this, item] { OnSelect(item); }});
            }
            item->SetActive(true);
            params->createItemCallback.CallIfSet(this, index, item);
            if (params->useScrollCulling && ScrollCulling()) ScrollCulling()->Add(item->GetTransform());
        }
        // The height grows by the row breaks, not the rows, since the default height stands for
        // the first row. Seven items in three columns give two breaks, so two item heights are
        // added.
        SetContentsHeight(ContentsDefaultHeight() + (layout ? layout->addHeight : rowBreaks * itemSize.y));
    }
    // Reset without callbacks, so that an index left from before neither triggers a deselect nor
    // makes the starting choice look unchanged. A starting index of -1 then returns at once and
    // calls nothing.
    selectedIndex = -1;
    SetSelectedIndex(params->selectedIdx);
}

// The deselect callback runs while selectedIndex still holds the old index, and the select
// callback after it holds the new one. Clearing an existing choice also calls selectCallback, with
// -1, so handlers must accept that index.
void SelectPopup::SetSelectedIndex(int value) {
    if (value == selectedIndex) return;
    const Ref<Params> params = SelectParams();
    if (selectedIndex >= 0)
        params->deselectCallback.CallIfSet(this, selectedIndex, itemObjs.GetOrDefault(selectedIndex));
    if (value < 0) value = -1;
    // With an empty list this turns any index from 0 up into -1, the same as no selection.
    if (value >= items.Count()) value = items.Count() - 1;
    selectedIndex = value;
    params->selectCallback.CallIfSet(this, value, itemObjs.GetOrDefault(value));
}

std::optional<std::string> SelectPopup::SelectedItem() const {
    if (!items.HasIndex(selectedIndex)) return std::nullopt;
    return items[selectedIndex];
}

Handle<Node> SelectPopup::SelectedItemObject() const { return itemObjs.GetOrDefault(selectedIndex); }

// Unlike SetSelectedIndex(-1), this tells only the deselect callback and never calls
// selectCallback.
void SelectPopup::Deselect() {
    if (selectedIndex < 0) return;
    SelectParams()->deselectCallback.CallIfSet(this, selectedIndex, itemObjs.GetOrDefault(selectedIndex));
    selectedIndex = -1;
}

void SelectPopup::OnSelect(Handle<Node> clicked) {
    const std::string& name = clicked->Name();
    int index = -1;
    // For "12.Potion" the parse stops at the dot and gives 12. A name that does not start with a
    // number, or whose number is outside the list, becomes -1 and clears the selection.
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.find('.'), index);
    if (error != std::errc() || !items.HasIndex(index)) index = -1;
    SetSelectedIndex(index);
}

void SelectPopup::OnClickExtra(Handle<Node> clicked) { SelectParams()->extraEventCallback.CallIfSet(this, clicked); }

void SelectPopup::SetupResult(Popup::Result& result) {
    Popup::SetupResult(result);
    // The cast relies on CreateResult having made this class's own Result, so the two overrides
    // must change together.
    static_cast<Result&>(result).selectedIdx = selectedIndex;
}

void SelectPopup::OnReleasePop() {
    for (const Handle<Node>& item : itemObjs) {
        if (item) item->Destroy();
    }
    itemObjs.Clear();
    items.Clear();
    // Set directly, so releasing the popup does not run the deselect callback.
    selectedIndex = -1;
}

// ---- SwitchPopup

std::string SwitchPopup::Result::ToString() const {
    return Format("{{{0}, selectButton:{1}}}", Popup::Result::ToString(), selectButton);
}

// Listeners are added at creation and not in OnBuild, so building again does not add them twice.
// Each one captures its button's node, which OnClickOverride later looks up.
void SwitchPopup::OnCreate() {
    Base::OnCreate();
    for (const Handle<Button>& button : buttons) {
        if (button) button->OnClick().Add({this, [this, node = button->GetNode()] { OnClick(node); }});
    }
}

std::string SwitchPopup::GetButtonString(int index) const {
    const Handle<Button> button = GetButton(index);
    const Handle<Text> label = button ? button->GetNode()->GetComponentInChildren<Text>(true) : nullptr;
    return label ? label->GetText() : "";
}

void SwitchPopup::SetButtonString(int index, const std::string& text) {
    const Handle<Button> button = GetButton(index);
    if (!button) return;
    const Handle<Text> label = button->GetNode()->GetComponentInChildren<Text>(true);
    // A button without a text child cannot show a caption, so it is hidden instead.
    if (!label) return button->GetNode()->SetActive(false);
    label->SetText(text);
    button->GetNode()->SetActive(!text.empty());
}

// Only hides the buttons; their captions stay as they were.
void SwitchPopup::ClearButtons() {
    for (int index = 0; index < buttons.Count(); ++index) SetBtnVisible(index, false);
}

void SwitchPopup::SetButtonVisibles(bool visible) {
    if (buttonBase) buttonBase->SetActive(visible);
}

void SwitchPopup::SetBtnVisible(int index, bool visible) {
    if (const Handle<Button> button = GetButton(index)) button->GetNode()->SetActive(visible);
}

bool SwitchPopup::GetBtnVisible(int index) const {
    const Handle<Button> button = GetButton(index);
    return button && button->GetNode()->IsActiveSelf();
}

void SwitchPopup::SetBtnEnable(int index, bool enable) {
    if (const Handle<Button> button = GetButton(index)) button->SetInteractable(enable);
}

bool SwitchPopup::GetBtnEnable(int index) const {
    const Handle<Button> button = GetButton(index);
    return button && button->Interactable();
}

void SwitchPopup::OnBuild() {
    TitledPopup::OnBuild();
    if (buttons.IsEmpty()) return;
    // Hiding all buttons first leaves those without data hidden: with five buttons and three
    // entries, buttons 3 and 4 stay off. Entries beyond the last button have no effect.
    ClearButtons();
    const Ref<Params> params = GetParam().Cast<Params>();
    SetButtonVisibles(!params->buttonDatas.IsEmpty());
    for (int index = 0; index < params->buttonDatas.Count(); ++index) {
        const ButtonData& data = params->buttonDatas[index];
        if (data.btnIsImage) {
            // An image button is shown without touching its caption, because SetButtonString would
            // hide it for an empty text.
            SetBtnVisible(index, true);
        } else {
            SetButtonString(index, data.btnText);
        }
    }
}

bool SwitchPopup::OnClickOverride(const Handle<Node>& clicked) {
    const int index = buttons.FindIndex(
        [&](const Handle<Button>& button) { return button && clicked && button->GetNode() == clicked; });
    // A click on anything else, such as a button outside the row, leaves the earlier index in
    // place. The click itself is never refused.
    if (index >= 0) selectButton = index;
    return true;
}

void SwitchPopup::SetupResult(Popup::Result& result) {
    Popup::SetupResult(result);
    static_cast<Result&>(result).selectButton = selectButton;
}

// ---- GaugePopup

float GaugePopup::Progress() const { return gauge ? gauge->FillAmount() : 0; }

// Clamped to 0 through 1, so a callback that returns 1.3 gives a full gauge.
float GaugePopup::Read(const GetProgressCallback& callback) { return Math::Clamp01(callback(this)); }

void GaugePopup::OnBuild() {
    TitledPopup::OnBuild();
    const Ref<Params> params = GetParam().Cast<Params>();
    if (params->autoVisibleBtnOkCancel) {
        SetBtnOkVisible(false);
        SetBtnCancelVisible(true);
    }
    SetGaugeCallback(params->progressCallback);
    // SetGaugeCallback leaves the fill alone when the callback is empty, so the gauge is emptied
    // here.
    if (!params->progressCallback && gauge) gauge->SetFillAmount(0);
}

void GaugePopup::SetGaugeCallback(GetProgressCallback callback) {
    // Raised before the early return, so even an empty callback stops a running Follow, which sees
    // the new number on its next frame.
    ++generation;
    if (!callback || !gauge) return;
    // The first value shows at once, but fullness is only tested in Follow. A callback that
    // returns 1 straight away therefore completes at the end of a frame, not inside this call.
    gauge->SetFillAmount(Read(callback));
    CoroutineTaskManager::AddTask(Follow(std::move(callback), generation));
}

Task GaugePopup::Follow(GetProgressCallback callback, int forGeneration) {
    while (true) {
        co_await EndOfFrame();
        // Checked after each wait, since the popup may have been destroyed, closed or given
        // another callback in the meantime. Progress is not read again in those cases, and
        // Complete is not called.
        if (IsDestroyed() || !IsOpened() || generation != forGeneration || !gauge) co_return;
        gauge->SetFillAmount(Read(callback));
        if (gauge->FillAmount() >= 1) {
            Complete();
            co_return;
        }
    }
}

void GaugePopup::Complete() {
    const Ref<Params> params = GetParam().As<Params>();
    if (!params) return;
    if (params->autoVisibleBtnOkCancel) {
        SetBtnOkVisible(true);
        SetBtnCancelVisible(false);
    }
    // Release comes before completeCallback, so with completeRelease set the handler must not
    // count on an open popup. The local params reference is still used after the release.
    if (params->completeRelease) Release();
    params->completeCallback.CallIfSet(this);
}

// ---- InputPopup

std::string InputPopup::GetInputString(int index) const {
    const Handle<InputField> field = GetInputField(index);
    return field ? field->GetText() : "";
}

void InputPopup::SetInputString(int index, const std::string& text) {
    if (const Handle<InputField> field = GetInputField(index)) field->SetText(text);
}

// Only hides the fields; their text is kept.
void InputPopup::ClearInputFields() {
    for (const Handle<InputField>& field : input) {
        if (field) field->GetNode()->SetActive(false);
    }
}

std::string InputPopup::GetExtraLabelString(int index) const {
    const Handle<Text> label = GetExtraLabel(index);
    return label ? label->GetText() : "";
}

void InputPopup::SetExtraLabelString(int index, const std::string& text) {
    const Handle<Text> label = GetExtraLabel(index);
    if (!label) return;
    label->SetText(text);
    // An empty text hides the line, so a blank entry leaves no visible label.
    label->GetNode()->SetActive(!text.empty());
}

void InputPopup::ClearExtraLabels() {
    for (const Handle<Text>& label : extraLabels) {
        if (label) label->GetNode()->SetActive(false);
    }
}

void InputPopup::SetExtraLabelVisibles(bool visible) {
    if (extraLabelBase) extraLabelBase->SetActive(visible);
}

// Ignores the text passed in and looks at all fields again, because one filled field is not
// enough: "abc" and "" still turn OK off. Missing fields do not count as empty.
void InputPopup::OnCheckEmpty(const std::string&) {
    const bool anyEmpty =
        input.FindIndex([](const Handle<InputField>& field) { return field && field->GetText().empty(); }) >= 0;
    SetBtnOkEnable(!anyEmpty);
}

void InputPopup::OnCheckCustomBtnOkState(const std::string&) {
    const Ref<Params> params = GetParam().As<Params>();
    if (params && params->customBtnOkStateCallback) SetBtnOkEnable(params->customBtnOkStateCallback(this));
}

void InputPopup::OnBuild() {
    TitledPopup::OnBuild();
    const Ref<Params> params = GetParam().Cast<Params>();
    ClearInputFields();
    for (const Handle<InputField>& field : input) {
        if (!field) continue;
        field->SetText("");
        field->GetNode()->SetActive(true);
        // Both checks are bound as member functions, so OnClose can build an equal delegate to
        // remove them. If both are in use, each sets the OK button's state, and the custom one is
        // added second.
        if (params->isAutoDisableIfEmpty) field->OnValueChanged().Add({this, &InputPopup::OnCheckEmpty});
        if (params->customBtnOkStateCallback) {
            field->OnValueChanged().Add({this, &InputPopup::OnCheckCustomBtnOkState});
        }
    }
    // Ties callback i to field i and passes the popup along with the text. The exact delegate is
    // kept with its field, because OnClose needs it to remove the listener.
    const auto listen = [this](const List<FieldCallback>& callbacks, List<FieldListener>& kept, bool isEndEdit) {
        for (int index = 0; index < callbacks.Count(); ++index) {
            const Handle<InputField> field = GetInputField(index);
            if (!callbacks[index] || !field) continue;
            Delegate<void(const std::string&)> listener(
                this, [this, callback = callbacks[index]](const std::string& text) { callback(this, text); });
            (isEndEdit ? field->OnEndEdit() : field->OnValueChanged()).Add(listener);
            kept.Add({field, listener});
        }
    };
    listen(params->endEditCallback, endEditListeners, true);
    listen(params->updateCallback, updateListeners, false);

    bool hasEmptyDefault = false;
    for (int index = 0; index < params->defaultInputValues.Count(); ++index) {
        const Handle<InputField> field = GetInputField(index);
        if (!field) continue;
        const DefaultInput& value = params->defaultInputValues[index];
        field->SetText(value.text);
        // Without a placeholder value the template's own hint stays; an empty string replaces it
        // with nothing.
        if (value.placeHolder) {
            if (const Handle<Text> placeholder = field->Placeholder().As<Text>())
                placeholder->SetText(*value.placeHolder);
        }
        hasEmptyDefault = hasEmptyDefault || value.text.empty();
    }
    if (!extraLabels.IsEmpty()) {
        SetExtraLabelVisibles(params->extraLabelValues.has_value());
        if (params->extraLabelValues) {
            // Lines beyond the given values would otherwise keep showing the template's text.
            ClearExtraLabels();
            for (int index = 0; index < params->extraLabelValues->Count(); ++index) {
                SetExtraLabelString(index, (*params->extraLabelValues)[index]);
            }
        }
    }
    if (params->isAutoDisableIfEmpty && hasEmptyDefault) SetBtnOkEnable(false);
}

// Listeners come off before the texts are cleared, so clearing does not reach the caller's
// callbacks. Leaving them on would make a later build on the same fields add them a second time.
void InputPopup::OnClose() {
    for (List<FieldListener>* kept : {&endEditListeners, &updateListeners}) {
        for (const FieldListener& entry : *kept) {
            if (!entry.field) continue;
            // One loop serves both lists, so a listener is taken off both events although it was
            // added to just one of them.
            entry.field->OnEndEdit().Remove(entry.listener);
            entry.field->OnValueChanged().Remove(entry.listener);
        }
        kept->Clear();
    }
    for (const Handle<InputField>& field : input) {
        if (!field) continue;
        field->OnValueChanged().Remove({this, &InputPopup::OnCheckEmpty});
        field->OnValueChanged().Remove({this, &InputPopup::OnCheckCustomBtnOkState});
        field->SetText("");
    }
}

bool InputPopup::OnClickOverride(const Handle<Node>& clicked) {
    if (!IsBtnOk(clicked)) return true;
    const Ref<Params> params = GetParam().As<Params>();
    // Only OK is put to tryConfirmCallback, and a false answer refuses the click. Without
    // parameters or a callback OK goes through, as other buttons do.
    return !params || !params->tryConfirmCallback || params->tryConfirmCallback(this);
}

}
