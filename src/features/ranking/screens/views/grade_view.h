#pragma once

#include "features/ranking/screens/views/content_point.h"
#include "view/base/base_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Text;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Content::Ranking {

/// A ranked grade's badge: the tier's icon and, inside the five tiers between the lowest and the top, the grade
/// number in the tier's colour.
class GradeView : public BaseView {
    COMPONENT(GradeView, BaseView);

public:
    enum class GradeType { Bigginer, Entry, Top };

    /// A system grade, 0 to 26.
    void SetView(int grade);
    /// The top badge or the beginner's, without a number.
    void SetView(bool isTop);
    GradeType Type() const { return type; }
    /// The grade number's colour in a tier; clear outside tiers 1 to 5.
    static Engine::Color GetGradeTextColor(int tier);

    void OnDestroy() override;

private:
    Handle<Extension::Lumo3D::UI::IndexedImage> icon;
    Handle<Engine::Text> text;
    GradeType type = GradeType::Bigginer;
};

/// A grade with its points as lit disks, or with a medal and its number at the top grade.
class GradePointView : public BaseView, public IContentPoint {
    COMPONENT(GradePointView, BaseView);

public:
    struct Data : ContentPointBaseData {
        /// System grade.
        int32_t Grade = 0;
    };

    void SetPoint(const Ref<ContentPointBaseData>& baseData) override;
    void SetPoint(int32_t grade, int32_t point);

    void OnDestroy() override;

private:
    Handle<GradeView> gradeView;
    Handle<Engine::Node> diskPanel;
    List<Handle<Extension::Lumo3D::UI::IndexedImage>> disks;
    Handle<Engine::Node> medalPanel;
    Handle<Engine::Text> medalText;
};

/// The caption of the current grade above the grade with its points.
class GradeInfoView : public BaseView {
    COMPONENT(GradeInfoView, BaseView);

public:
    struct ViewData {
        UILocale::Data LocaleGrade = UILocale::Data(std::string());
        int32_t Grade = -1;
        int32_t Point = -1;
    };

    void SetView(const ViewData& data);

    void OnDestroy() override;

private:
    Handle<UILocale> currentGradeText;
    Handle<GradePointView> gradePointView;
};

/// A club's ranking points: a share of the field below 1 reads as points per hundred thousand, with its own icon.
class CommunityGradePointView : public BaseView {
    COMPONENT(CommunityGradePointView, BaseView);

public:
    void SetView(double point);
    void SetEmpty(bool isEmpty);

    void OnDestroy() override;

private:
    Handle<Extension::Lumo3D::UI::IndexedImage> gradeIcon;
    Handle<Engine::Text> textCount;
    Handle<Engine::Node> textEmpty;
};

}
