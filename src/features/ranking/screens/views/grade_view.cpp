/*
 * Turns a grade and its points into a ranking badge. GradePointView passes the grade to GradeView,
 * then reads back the type that GradeView derived from the tier: the top type shows a medal with
 * the number of points, the others show lit disks. GradeInfoView adds a caption to that same path,
 * while CommunityGradePointView stands apart and formats a single number. GradeView's SetView has
 * to run before its type is read, because that type decides which panel is shown.
 */
#include "features/ranking/screens/views/grade_view.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "runtime/format.h"
#include "widgets/common/utility/view_utility.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::Ranking {

using Extensions::RankViewUtility;

REGISTER_COMPONENT(GradeView, icon, text);
REGISTER_COMPONENT(GradePointView, gradeView, diskPanel, disks, medalPanel, medalText);
REGISTER_COMPONENT(GradeInfoView, currentGradeText, gradePointView);
REGISTER_COMPONENT(CommunityGradePointView, gradeIcon, textCount, Optional(textEmpty));

namespace {

// Maps 0 to 255 onto 0 to 1, so 51 becomes 0.2; nothing clamps a value outside that range.
constexpr Engine::Color Bytes(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

constexpr int TopTier = 6;

}

// GradeView

void GradeView::SetView(int grade) {
    const int tier = RankViewUtility::GetTierByGrade(grade);
    // Tier 3 gives Entry, icon 3 and a visible number. Tier 0 or less gives Bigginer and tier 6 or
    // more gives Top, both with the number hidden.
    type = tier <= 0 ? GradeType::Bigginer : tier >= TopTier ? GradeType::Top : GradeType::Entry;
    icon->SetIndex(tier);
    text->SetText(Format("{0}", RankViewUtility::ConvertViewRankGrade(grade)));
    text->SetColor(GetGradeTextColor(tier));
    text->GetNode()->SetActive(type == GradeType::Entry);
}

void GradeView::SetView(bool isTop) {
    type = isTop ? GradeType::Top : GradeType::Bigginer;
    icon->SetIndex(isTop ? TopTier : 0);
    text->GetNode()->SetActive(false);
}

Engine::Color GradeView::GetGradeTextColor(int tier) {
    switch (tier) {
        case 1: return Bytes(18, 108, 137);
        case 2: return Bytes(1, 107, 91);
        case 3: return Bytes(172, 73, 0);
        case 4: return Bytes(238, 0, 86);
        case 5: return Bytes(135, 40, 166);
        default: return Engine::Color::Clear();
    }
}

void GradeView::OnDestroy() {
    icon = nullptr;
    text = nullptr;
    Base::OnDestroy();
}

// GradePointView

void GradePointView::SetPoint(const Ref<ContentPointBaseData>& baseData) {
    const auto data = baseData.As<Data>();
    if (!data) {
        GetNode()->SetActive(false);
        return;
    }
    if (!GetNode()->IsActiveSelf()) GetNode()->SetActive(true);
    gradeView->SetView(data->Grade);
    const bool top = gradeView->Type() == GradeView::GradeType::Top;
    if (top) {
        medalText->SetText(Format("{0}", data->Point));
    } else {
        for (int i = 0; i < disks.Count(); ++i) {
            if (!disks[i]) continue;
            // With a Point of 3, disks 0, 1 and 2 are lit; 0 or less lights none, and more points
            // than disks light them all. An empty slot is skipped but still counts as a position.
            const bool lit = i < data->Point;
            disks[i]->SetIndex(lit ? 1 : 0);
            if (disks[i]->GetImage()) disks[i]->GetImage()->SetColor(lit ? Bytes(255, 255, 255) : Bytes(243, 202, 163));
        }
    }
    diskPanel->SetActive(!top);
    medalPanel->SetActive(top);
}

// Wraps the pair in Data so that both overloads share one drawing path; the cast there succeeds,
// so this overload does not hide the view.
void GradePointView::SetPoint(int32_t grade, int32_t point) {
    auto data = MakeRef<Data>();
    data->Grade = grade;
    data->Point = point;
    SetPoint(data);
}

void GradePointView::OnDestroy() {
    gradeView = nullptr;
    diskPanel = nullptr;
    disks.Clear();
    medalPanel = nullptr;
    medalText = nullptr;
    Base::OnDestroy();
}

// GradeInfoView

void GradeInfoView::SetView(const ViewData& data) {
    currentGradeText->SetDatas(data.LocaleGrade);
    gradePointView->SetPoint(data.Grade, data.Point);
}

void GradeInfoView::OnDestroy() {
    currentGradeText = nullptr;
    gradePointView = nullptr;
    Base::OnDestroy();
}

// CommunityGradePointView

void CommunityGradePointView::SetView(double point) {
    const bool places = point >= 1;
    gradeIcon->SetIndex(places ? 1 : 0);
    // 0.00123 reads as 123 with icon 0, and 12 reads as 12 with icon 1. Zero falls on the share
    // side and reads as 0.
    textCount->SetText(Format("{0:0}", places ? point : point * 100000));
    if (const Handle<Engine::Image>& image = gradeIcon->GetImage()) {
        image->SetNativeSize();
        image->GetTransform()->SetLocalScale({1, 1, 0});
    }
    SetEmpty(false);
}

void CommunityGradePointView::SetEmpty(bool isEmpty) {
    gradeIcon->GetNode()->SetActive(!isEmpty);
    textCount->GetNode()->SetActive(!isEmpty);
    if (textEmpty) textEmpty->SetActive(isEmpty);
}

void CommunityGradePointView::OnDestroy() {
    gradeIcon = nullptr;
    textCount = nullptr;
    textEmpty = nullptr;
    Base::OnDestroy();
}

}
