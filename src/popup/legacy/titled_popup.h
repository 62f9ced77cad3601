#pragma once

#include "popup/legacy/popup.h"

namespace Engine {
class Image;
class RawImage;
class Sprite;
class Texture;
}

namespace Program::Presents::PopupController {

/// A popup with a title and an optional icon, centred together as one line.
class TitledPopup : public Popup {
    COMPONENT(TitledPopup, Popup);

public:
    class Params : public Popup::Params {
    public:
        Ref<Sprite> icon;
        bool iconVisible = false;
        std::string title;
    };

    Handle<Engine::Image> Icon() const { return icon; }
    Ref<Sprite> IconSprite() const;
    /// The icon shows exactly while it has a picture.
    void SetIconSprite(const Ref<Sprite>& sprite);
    bool IconVisible() const { return iconBase && iconBase->IsActiveSelf(); }
    void SetIconVisible(bool visible);
    Handle<Engine::Text> TitleLabel() const { return titleLabel; }
    std::string TitleString() const;
    /// The title shows exactly while it is not empty.
    void SetTitleString(const std::string& text);
    bool TitleVisible() const { return titleBase && titleBase->IsActiveSelf(); }
    void SetTitleVisible(bool visible);
    void ResetIconTitlePosition();

protected:
    void OnBuild() override;

private:
    Handle<Node> iconBase;
    Handle<Engine::Image> icon;
    int titlePaddingWidth = 10;
    Handle<Node> titleBase;
    Handle<Engine::Text> titleLabel;
};

/// A titled popup with lines of message and an optional picture. The kinds below it all show these.
class NoticePopup : public TitledPopup {
    COMPONENT(NoticePopup, TitledPopup);

public:
    class Params : public TitledPopup::Params {
    public:
        /// Line 0, unless the list has lines.
        std::string message;
        List<std::string> messageList;
        Ref<Engine::Texture> messageTexture;
        bool messageTextureNativeSize = true;
    };

    Handle<Engine::Text> MessageLabel() const { return GetMessageLabel(0); }
    Handle<Engine::Text> GetMessageLabel(int index) const { return messageLabel.GetOrDefault(index); }
    std::string MessageString() const { return GetMessageString(0); }
    std::string GetMessageString(int index) const;
    /// A line shows exactly while it is not empty; an index beyond the lines is ignored.
    void SetMessageString(int index, const std::string& text);
    int MessageLabelCount() const { return messageLabel.Count(); }
    void ClearMessages();
    bool MessageVisibles() const { return messageBase && messageBase->IsActiveSelf(); }
    void SetMessageVisibles(bool visible);
    Handle<Engine::RawImage> Image() const { return image; }
    Ref<Engine::Texture> ImageTexture() const;
    void SetImageTexture(const Ref<Engine::Texture>& texture);
    bool ImageVisible() const { return imageBase && imageBase->IsActiveSelf(); }
    void SetImageVisible(bool visible);

protected:
    void OnRefresh() override;

private:
    Handle<Node> messageBase;
    List<Handle<Engine::Text>> messageLabel;
    Handle<Node> imageBase;
    Handle<Engine::RawImage> image;
};

}
