#pragma once

#include "content/cdn/cdn_object.h"
#include "features/community/screens/lists/support_list_view.h"
#include "view/base/base_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Text;
}

namespace Extension::Lumo3D::UI {
class NumberBox_NUVO;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::Community {

/// The support tab: the club's support box with its keeper, its level, the points gathered against the points that the
/// next level needs, and the box's name, over the support board.
class CommunitySupportTabView : public BaseView {
    COMPONENT(CommunitySupportTabView, BaseView);

public:
    enum class Event { onClick_ShowInfoPopup };

    /// The gauge's width at no points and at the next level's condition.
    static constexpr float GaugeMinWidth = 22, GaugeMaxWidth = 601;

    /// What the tab shows; the member page keeps it between fillings.
    struct Params : Object {
        Ref<Model::Service::Content::CdnHelper::CdnSprite> npcSprite;
        /// The level's reward item; the tab shows a box of its own instead.
        Ref<Model::Service::Content::CdnHelper::CdnSprite> boxSprite;
        /// 0: the club has no box yet.
        int32_t currentLevel = 0;
        int32_t nextLevel = 0;
        int32_t currentPoint = 0;
        /// Always above 0.
        int32_t conditionPoint = 0;
        Model::Domain::TextId boxName = -1;
        Ref<SupportList::ListViewData> listViewData;

        /// Resets the values and closes the rows, keeping their collection.
        void Clear();
        /// Clear, then lets go of the collection.
        void Close();
    };

    /// The gauge's width for the points, from the least to the full width.
    static float GaugeWidth(int32_t currentPoint, int32_t conditionPoint);

    void OnCreate() override;
    void OnDestroy() override;
    const Handle<SupportList::ListView>& ListView() const { return listView; }
    /// Nothing changes without a record.
    void SetView(const Ref<Params>& param);
    /// Shows the record's rows on the board.
    void InitListView(const Ref<Params>& param);

private:
    /// The current points, then the slash, then the needed points, whatever their lengths.
    void LayOutCounter();

    Handle<SupportList::ListView> listView;
    Handle<Extensions::CdnSpriteComponent> npcImage;
    Handle<Engine::Image> boxImage;
    Handle<Engine::Button> showBoxListButton;
    Handle<::Extension::Lumo3D::UI::NumberBox_NUVO> currentPoint;
    Handle<::Extension::Lumo3D::UI::NumberBox_NUVO> conditionPoint;
    Handle<Engine::RectTransform> pointSlashRtf;
    Handle<Engine::RectTransform> pointGaugeRtf;
    Handle<Engine::Text> currentLevelText;
    Handle<UILocale> nextLevelText;
    Handle<UILocale> boxNameText;
    Handle<Engine::Node> nullNpcIcon;
};

}
