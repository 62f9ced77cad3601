#pragma once

#include "features/cells/screens/views/cell_frame_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class ClipPlayer;
class Text;
}

namespace Extension::Lumo3D::UI {
class NumberBox_NUVO;
}

namespace Program::View::Content::StoryResult {

/// One line of the play's records.
class SimpleRecordView : public BaseView {
    COMPONENT(SimpleRecordView, BaseView);

public:
    void OnDestroy() override;
    void SetView(const UILocale::Data& text);

private:
    Handle<UILocale> locale;
};

/// A cell that played a lane: its frame, name and skill, the score made on its lane and its HP.
class CellInfoView : public BaseView {
    COMPONENT(CellInfoView, BaseView);

public:
    struct ViewData {
        Common::CellFrameView::ViewData FrameData;
        UILocale::Data LocaleName = UILocale::Data::Empty();
        UILocale::Data LocaleSkill = UILocale::Data::Empty();
        uint32_t Score = 0;
        int32_t Hp = 0;
    };

    void OnDestroy() override;
    void SetView(const ViewData& data);

private:
    Handle<Common::CellFrameView> frameView;
    Handle<UILocale> textName;
    Handle<UILocale> textSkill;
    Handle<Extension::Lumo3D::UI::NumberBox_NUVO> boxScore;
    Handle<Engine::Text> textHp;
};

/// The play's records and the cells that played, revealed on the Detail button.
class DetailView : public BaseView {
    COMPONENT(DetailView, BaseView);

public:
    struct ViewData {
        List<UILocale::Data> RecordDatas;
        List<CellInfoView::ViewData> CellDatas;
    };

    void OnCreate() override;
    void OnDestroy() override;
    /// Rows beyond the data keep what they showed.
    void SetView(const ViewData& data);
    void Play();
    bool IsPlaying() const { return static_cast<bool>(direct); }

private:
    Task Direct();

    Handle<Engine::ClipPlayer> anim;
    List<Handle<SimpleRecordView>> recordViews;
    List<Handle<CellInfoView>> cellInfoViews;
    TaskHandle direct;
};

}
