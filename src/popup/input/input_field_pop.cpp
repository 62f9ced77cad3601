/*
 * Shows popups in which the player types a text, and hands the pressed button and the text to a
 * callback. The static Show methods open a presenter when there is none and pass everything on to
 * it; the presenter fills the view data, keeps the callback and then calls the base show. The view
 * empties its field when it is given the data, and OnClickBtn reads the field when a button is
 * pressed. The single-line presenter also listens to each change of the text, from its Show to its
 * Hide.
 */
#include "popup/input/input_field_pop.h"

#include "content/domain/code/locale_code.h"
#include "engine/render/sprite.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/text.h"
#include "runtime/format.h"
#include "view/system/global_sprites.h"

namespace Program::Presents::PopupController {

using namespace Model::Domain::Code;
using Model::Domain::Type::ItemType;

// The warning label is optional, so the methods that use it test for it first; the input field is
// required and is used without a test, except in OnDestroy.
REGISTER_COMPONENT(InputFieldPopView, inputField, Optional(warningMessage), textColor, warningTextColor);

// The character limits are left as they are, because both presenters write them again in each
// Show.
void InputFieldPopViewData::Close() {
    SystemPopBaseData::Close();
    Placeholder.clear();
}

// The data has to be an InputFieldPopViewData. It is copied to the base, not moved, because the
// placeholder is still read from it afterwards. Text from an earlier show is wiped here, so a
// caller that wants a prefilled field must call SetInputText later than this.
void InputFieldPopView::SetOnShowTask(Ref<BasePopViewData> data) {
    Base::SetOnShowTask(data);
    inputField->SetText("");
    if (const Handle<Text> placeholder = inputField->Placeholder().As<Text>()) {
        placeholder->SetText(data.Cast<InputFieldPopViewData>()->Placeholder);
    }
}

void InputFieldPopView::OnDestroy() {
    // Drops every listener of the field, including those that others added through
    // OnValueChanged().
    if (inputField) inputField->OnValueChanged().Clear();
    Base::OnDestroy();
}

std::string InputFieldPopView::InputText() const { return inputField->GetText(); }

void InputFieldPopView::SetInputText(const std::string& text) { inputField->SetText(text); }

Listeners<void(const std::string&)>& InputFieldPopView::OnValueChanged() { return inputField->OnValueChanged(); }

// Changes only the colour of the typed text; the message below it is set apart, through
// SetWarningMessage.
void InputFieldPopView::SetIsTextWarning(bool value) {
    isTextWarning = value;
    if (const Handle<Text> label = inputField->Label()) label->SetColor(value ? warningTextColor : textColor);
}

std::string InputFieldPopView::WarningMessage() const { return warningMessage ? warningMessage->GetText() : ""; }

void InputFieldPopView::SetWarningMessage(const std::string& text) {
    if (warningMessage) warningMessage->SetText(text);
}

// Shows one warning even when several flags are set: the first match in the table wins. ShortWord
// together with BadWord gives the short-name message in the normal text colour, so the order of
// the rows is their priority. With none of these flags set the view is left untouched, and an
// earlier warning stays until the caller clears it.
void SetInputWarning(const Handle<InputFieldPopView>& view, InvalidTextError errorResult) {
    struct Warning {
        InvalidTextError flag;
        LocaleCode::Codes text;
        std::string_view fallback;
        bool isTextWarning;
    };
    static constexpr Warning warnings[] = {
        {InvalidTextError::ShortWord, LocaleCode::SETTING_POP_NAME_MSG_ERROR_SHORT, "조금 더 길게 지어 주세요.", false},
        {InvalidTextError::BadWord, LocaleCode::SETTING_POP_NAME_MSG_ERROR_BAD, "쓸 수 없는 말이 들어 있어요.", true},
        {InvalidTextError::NothingChanged, LocaleCode::SETTING_POP_NAME_MSG_ERROR_MY, "지금과 같은 이름이에요.", false},
    };
    for (const Warning& warning : warnings) {
        if (!Contain(errorResult, warning.flag)) continue;
        view->SetIsTextWarning(warning.isTextWarning);
        view->SetWarningMessage(PopText(warning.text, warning.fallback));
        return;
    }
}

void InputFieldPopInstance::Show(const std::string& title, const std::string& placeholder, int charLimitMin,
                                 int charLimitMax, SystemPopBtnStyle style, bool isAutoHide,
                                 const std::string& yesCaption, const std::string& noCaption, Ref<Sprite> yesSprite,
                                 Ref<Sprite> noSprite, ResultDelegate callback) {
    SetBaseData(title, style, yesCaption, noCaption, std::move(yesSprite), std::move(noSprite));
    // Kept for OnValueChanged, which needs the style to know which confirm button is on screen.
    btnStyle = style;
    InputFieldPopViewData& data = *CastedData();
    data.Placeholder = placeholder;
    data.CharacterLimitMin = charLimitMin;
    data.CharacterLimitMax = charLimitMax;
    autoHide = isAutoHide;
    // Replaces the callback of an earlier show, which is then not told anything.
    resultCallback = std::move(callback);
    if (const Handle<InputFieldPopView> view = CastedView()) {
        view->SetIsTextWarning(false);
        view->SetWarningMessage("");
        // Removing first keeps the handler registered once when Show is called again without a
        // Hide in between; otherwise each change would be handled twice.
        view->OnValueChanged().Remove({this, &InputFieldPopInstance::OnValueChanged});
        view->OnValueChanged().Add({this, &InputFieldPopInstance::OnValueChanged});
    }
    BasePop::Show();
}

// The Ok and OkCancel styles have their confirm button in the ok place; every other style uses the
// yes button.
void InputFieldPopInstance::OnValueChanged(const std::string& text) {
    const Handle<InputFieldPopView> view = CastedView();
    if (!view) return;
    // A field that has been emptied covers the confirm button.
    if (btnStyle == SystemPopBtnStyle::Ok || btnStyle == SystemPopBtnStyle::OkCancel) {
        view->SetOkBtnInteractable(text.empty());
    } else {
        view->SetYesBtnInteractable(text.empty());
    }
}

void InputFieldPopInstance::OnClickBtn(SystemPopResult result) {
    const Handle<InputFieldPopView> view = CastedView();
    // Has to run before Hide, which drops the callback. Without autoHide the popup stays open and
    // keeps its callback, so each further press is reported too, and the caller has to hide the
    // popup itself.
    if (resultCallback) resultCallback(result, view ? view->InputText() : "");
    if (autoHide) Hide();
}

void InputFieldPopInstance::Hide() {
    // Dropped before the base hide, so a button pressed while the popup eases out reports nothing.
    resultCallback = nullptr;
    if (const Handle<InputFieldPopView> view = CastedView()) {
        view->OnValueChanged().Remove({this, &InputFieldPopInstance::OnValueChanged});
    }
    BasePop::Hide();
}

// Unlike the single-line Show, this takes no autoHide, resets no warning and does not listen to
// changes of the text.
void MultilineInputFieldPopInstance::Show(const std::string& title, const std::string& placeholder, int charLimitMin,
                                          int charLimitMax, SystemPopBtnStyle style, const std::string& yesCaption,
                                          const std::string& noCaption, Ref<Sprite> yesSprite, Ref<Sprite> noSprite,
                                          ResultDelegate callback) {
    SetBaseData(title, style, yesCaption, noCaption, std::move(yesSprite), std::move(noSprite));
    InputFieldPopViewData& data = *CastedData();
    data.Placeholder = placeholder;
    data.CharacterLimitMin = charLimitMin;
    data.CharacterLimitMax = charLimitMax;
    resultCallback = std::move(callback);
    BasePop::Show();
}

void MultilineInputFieldPopInstance::OnClickBtn(SystemPopResult result) {
    const Handle<InputFieldPopView> view = CastedView();
    // The callback is taken out before it is called, so it hears one press at most, and a second
    // press during the hide finds none. The popup hides after any button.
    if (const ResultDelegate callback = std::exchange(resultCallback, nullptr)) {
        callback(result, view ? view->InputText() : "");
    }
    Hide();
}

void InputFieldPop::Show(const std::string& title, const std::string& placeholder, int charLimitMin, int charLimitMax,
                         SystemPopBtnStyle btnStyle, bool autoHide, const std::string& yesCaption,
                         const std::string& noCaption, Ref<Sprite> yesSprite, Ref<Sprite> noSprite,
                         ResultDelegate resultCallback) {
    if (!Current()) Open(true, true, false);
    // If no presenter could be opened, the request ends here and the callback is not called.
    if (!Current()) return;
    Current()->Show(title, placeholder, charLimitMin, charLimitMax, btnStyle, autoHide, yesCaption, noCaption,
                    std::move(yesSprite), std::move(noSprite), std::move(resultCallback));
}

void PurchasementInputFieldPop::Show(const std::string& title, const std::string& placeholder, int charLimitMin,
                                     int charLimitMax, SystemPopBtnStyle btnStyle, bool autoHide, ItemType itemType,
                                     int price, ResultDelegate resultCallback) {
    if (!Current()) Open(true, false, false);
    if (!Current()) return;
    // The price takes the place of the yes caption and the currency's icon that of the yes
    // picture; the other button gets neither.
    Current()->Show(title, placeholder, charLimitMin, charLimitMax, btnStyle, autoHide, Format("{0:N0}", price), "",
                    GetSpriteBy(itemType), nullptr, std::move(resultCallback));
}

// The numbers must match the order of the shared icon set: Ticket takes place 3, and place 2 is
// not used here. An item type without a case gives no icon, so a new currency needs its own line.
Ref<Sprite> PurchasementInputFieldPop::GetSpriteBy(ItemType itemType) {
    // The places of the currencies in the shared set of their icons.
    int index = -1;
    switch (itemType) {
        case ItemType::Cash: index = 0; break;
        case ItemType::Gold: index = 1; break;
        case ItemType::Ticket: index = 3; break;
        default: return nullptr;
    }
    const auto icons = View::GlobalSprites::GetSpritesComponent(View::GlobalSpritesType::Currenty_Icons);
    // Without the shared set the popup still shows, only with no icon passed for the button.
    return icons ? Extension::Lumo3D::SpriteCache::ToSprite((*icons)[index]) : nullptr;
}

// Has no autoHide to pass on, since the multiline presenter hides after every button.
void MultilineInputFieldPop::Show(const std::string& title, const std::string& placeholder, int charLimitMin,
                                  int charLimitMax, SystemPopBtnStyle btnStyle, const std::string& yesCaption,
                                  const std::string& noCaption, Ref<Sprite> yesSprite, Ref<Sprite> noSprite,
                                  ResultDelegate resultCallback) {
    if (!Current()) Open(true, true, false);
    if (!Current()) return;
    Current()->Show(title, placeholder, charLimitMin, charLimitMax, btnStyle, yesCaption, noCaption,
                    std::move(yesSprite), std::move(noSprite), std::move(resultCallback));
}

}
