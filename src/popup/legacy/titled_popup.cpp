/*
 * Fills a popup's title line, message lines and picture from the Params it was opened with. The
 * title part is written in OnBuild, which ends by centring icon and title together; the message
 * part is written in OnRefresh. A label is switched by its text and its base node by a separate
 * visible flag. The setters skip handles that are empty, so a template may leave those parts out.
 */
#include "popup/legacy/titled_popup.h"

#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/size_fitter.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

namespace Program::Presents::PopupController {

REGISTER_COMPONENT(TitledPopup, Optional(iconBase), Optional(icon), titlePaddingWidth, Optional(titleBase),
                   Optional(titleLabel));
REGISTER_COMPONENT(NoticePopup, Optional(messageBase), Optional(messageLabel), Optional(imageBase), Optional(image));

Ref<Sprite> TitledPopup::IconSprite() const { return icon ? icon->GetSprite() : nullptr; }

void TitledPopup::SetIconSprite(const Ref<Sprite>& sprite) {
    if (!icon) return;
    icon->SetSprite(sprite);
    icon->GetNode()->SetActive(sprite != nullptr);
}

void TitledPopup::SetIconVisible(bool visible) {
    if (iconBase) iconBase->SetActive(visible);
}

std::string TitledPopup::TitleString() const { return titleLabel ? titleLabel->GetText() : ""; }

void TitledPopup::SetTitleString(const std::string& text) {
    if (!titleLabel) return;
    titleLabel->SetText(text);
    titleLabel->GetNode()->SetActive(!text.empty());
}

void TitledPopup::SetTitleVisible(bool visible) {
    if (titleBase) titleBase->SetActive(visible);
}

void TitledPopup::OnBuild() {
    Popup::OnBuild();
    const Ref<Params> params = GetParam().Cast<Params>();
    // Without a picture in the parameters the call is left out, since a null one would hide the
    // icon; the sprite already there stays.
    if (params->icon) SetIconSprite(params->icon);
    SetIconVisible(params->iconVisible);
    SetTitleString(params->title);
    // Comes last because it measures the title's text and asks whether the icon is visible, both
    // set just above.
    ResetIconTitlePosition();
}

void TitledPopup::ResetIconTitlePosition() {
    if (!icon || !IconVisible() || !titleLabel || !TitleVisible()) return;
    // The fitter has to run now, since the width read below could otherwise still be that of the
    // previous text.
    if (const Handle<SizeFitter> fitter = titleLabel->GetComponent<SizeFitter>()) fitter->FitNow();
    // The icon's right edge and the title's left edge meet across the gap, and the whole line is centred.
    const float iconWidth = icon->GetNode()->Placement().Width();
    const float titleWidth = titleLabel->GetNode()->Placement().Width();
    const float padding = static_cast<float>(titlePaddingWidth);
    // With an icon 40 wide, a padding of 10 and a title 150 wide, the line is 200 and iconX is 40
    // - 100 = -60. The icon then covers -100 to -60, and the title runs from -50 to 100.
    const float iconX = iconWidth - (iconWidth + padding + titleWidth) / 2;
    for (const auto& [node, x] : {std::pair{iconBase, iconX}, std::pair{titleBase, iconX + padding}}) {
        const Vector3 position = node->Placement().LocalPosition();
        node->Placement().SetLocalPosition({x, position.y, position.z});
    }
}

std::string NoticePopup::GetMessageString(int index) const {
    const Handle<Text> label = GetMessageLabel(index);
    return label ? label->GetText() : "";
}

void NoticePopup::SetMessageString(int index, const std::string& text) {
    const Handle<Text> label = GetMessageLabel(index);
    if (!label) return;
    label->SetText(text);
    label->GetNode()->SetActive(!text.empty());
}

void NoticePopup::ClearMessages() {
    for (const Handle<Text>& label : messageLabel) {
        if (label) label->GetNode()->SetActive(false);
    }
}

void NoticePopup::SetMessageVisibles(bool visible) {
    if (messageBase) messageBase->SetActive(visible);
}

Ref<Texture> NoticePopup::ImageTexture() const { return image ? image->GetTexture() : nullptr; }

void NoticePopup::SetImageTexture(const Ref<Texture>& texture) {
    if (image) image->SetTexture(texture);
}

void NoticePopup::SetImageVisible(bool visible) {
    if (imageBase) imageBase->SetActive(visible);
}

void NoticePopup::OnRefresh() {
    TitledPopup::OnRefresh();
    const Ref<Params> params = GetParam().Cast<Params>();
    // Hides the lines first, so that a shorter message list leaves none of the earlier ones on
    // screen.
    ClearMessages();
    if (!params->messageList.IsEmpty()) {
        for (int index = 0; index < params->messageList.Count(); ++index) {
            SetMessageString(index, params->messageList[index]);
        }
        SetMessageVisibles(true);
    } else {
        SetMessageString(0, params->message);
        // Reads the label back rather than the parameter, so the base is hidden also when the
        // template has no first label.
        SetMessageVisibles(!MessageString().empty());
    }
    SetImageTexture(params->messageTexture);
    SetImageVisible(ImageTexture() != nullptr);
    if (image && params->messageTexture && params->messageTextureNativeSize) image->SetNativeSize();
}

}
