#pragma once

#include "content/cdn/cdn_object.h"
#include "engine/math/color.h"
#include "view/base/base_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Image;
class Text;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::Ranking::Board {

/// Who a leaderboard row or podium slot names.
class ProfileInfoViewA : public BaseView {
    COMPONENT(ProfileInfoViewA, BaseView);

public:
    struct ViewData {
        virtual ~ViewData() = default;
    };

    virtual void SetView(const ViewData& viewData) = 0;
};

/// A player's thumbnail, nickname and club name.
class ProfileInfoView : public ProfileInfoViewA {
    COMPONENT(ProfileInfoView, ProfileInfoViewA);

public:
    using CdnSprite = Model::Service::Content::CdnHelper::CdnSprite;

    struct Data : ViewData {
        Ref<CdnSprite> CdnSprite;
        bool IsMine = false;
        std::string NickName;
        UILocale::Data CommunityName{std::string()};
    };

    void SetView(const ViewData& viewData) override;
    /// The form of nobody: "-" and no picture.
    void SetView();
    void SetThumbnail(const Ref<CdnSprite>& cdnSprite, bool isMine);

private:
    Engine::Color color_Nick_Default = Engine::Color::White();
    Engine::Color color_Nick_isMine = Engine::Color::White();
    Engine::Color color_Family_Default = Engine::Color::White();
    Engine::Color color_Family_isMine = Engine::Color::White();
    Handle<Extensions::CdnSpriteComponent> thumbnail;
    Handle<Engine::Node> emptyThumbnail;
    Handle<Extension::Lumo3D::UI::IndexedImage> thumbnailOutLine;
    Handle<Engine::Text> nickNameText;
    Handle<Engine::Text> communityText;
    Handle<UILocale> communityLocale;
};

/// A club's badge inside the outline of its tier, and its name.
class ProfileCommunityInfoView : public BaseView {
    COMPONENT(ProfileCommunityInfoView, BaseView);

public:
    using CdnSprite = Model::Service::Content::CdnHelper::CdnSprite;

    /// `rank` picks the outline: a place, or a share of the clubs below 1.
    void SetView(const Ref<CdnSprite>& cdnSprite, bool isOur, double rank, const std::string& nickName);
    /// The form of no club: the empty outline and "-".
    void SetView();

private:
    Engine::Color color_Name_Default = Engine::Color::White();
    Engine::Color color_Name_isOur = Engine::Color::White();
    Engine::Color color_Name_Empty = Engine::Color::White();
    Engine::Color color_Thumbnail_Default = Engine::Color::White();
    Engine::Color color_Thumbnail_Empty = Engine::Color::White();
    Handle<Engine::Image> mask;
    Handle<Extensions::CdnSpriteComponent> thumbnail;
    Handle<Engine::Node> emptyThumbnail;
    Handle<Extension::Lumo3D::UI::IndexedImage> thumbnailOutLine;
    Handle<Engine::Text> nameText;
};

}
