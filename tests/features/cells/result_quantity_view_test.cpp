/*
 * Loads the quantity row of a reward once for each case and checks which icons show, how the
 * number is written and where the row sits. Positions are measured in world units from the nodes'
 * corners, and the expected shift is scaled to match, so the checks do not depend on the page's
 * scale.
 */
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/text.h"
#include "features/cells/screens/reveal/simple_result_view.h"
#include "tests/support/app_test.h"
#include "widgets/toolkit/indexed/indexed_image.h"
#include "widgets/toolkit/layout/rect_box.h"

namespace Program::View::Content::ObtainingItem {
namespace {

using Model::Domain::Type::CellGradeType;
using Type = ResultQuantityView::QuantityType;

class ResultQuantityViewTest : public AppTest {};

/// Left and right edges of a node, in world units.
std::pair<float, float> Span(const Handle<Engine::Node>& node) {
    // Corners 0 and 2 lie diagonally across the rectangle, so their x values are its left and
    // right edges.
    const auto corners = node->Placement().WorldCorners();
    return {corners[0].x, corners[2].x};
}

TEST_F(ResultQuantityViewTest, TheRowCentresOnItsBoxAndMovesLeftBesideAnIcon) {
    Start();
    struct Case {
        Type type;
        int32_t quantity;
        bool icon;
        int currency;  // -1 for none
        bool bonus;
        const char* text;
    };
    const Case cases[] = {
        {Type::Normal, 3, false, -1, false, "x3"},
        {Type::Gold, 1500, true, 2, false, "x1,500"},
        {Type::Diamond, 40, true, 1, false, "x40"},
        {Type::FashionCoupon, 20000, true, 4, false, "x20,000"},
        {Type::BonusCell, 2, true, -1, true, "x2"},
    };
    for (int n = 0; n < static_cast<int>(std::size(cases)); ++n) {
        const Case& c = cases[n];
        const Handle<ResultQuantityView> view =
            Load<ResultQuantityView>(R"(<Use template="rewards/result_quantity"/>)", PageRoot());
        // Each view stands 140 units below the last, from 600 down to 40, so the five stay apart
        // in the shot.
        view->GetNode()->GetTransform()->SetAnchoredPosition({0, 600.0f - 140 * n});
        // Only a bonus cell passes a grade, through the longer SetView.
        c.type == Type::BonusCell ? view->SetView(c.quantity, CellGradeType::Lv03, c.type)
                                  : view->SetView(c.quantity, c.type);
        // The row is measured after a frame, once its layout has followed the new text.
        Step();
        SCOPED_TRACE(c.text);
        const Handle<Engine::Node> row = view->GetNode()->Find("row");
        const auto box = row->GetComponent<Extension::Lumo3D::UI::RectBox>();
        EXPECT_EQ(box->AlignOffset(), ResultQuantityView::AlignOffset(c.type));
        EXPECT_EQ(ResultQuantityView::AlignOffset(c.type), c.type == Type::Normal ? Vector2(0, 0) : Vector2(-8, 0));
        const Handle<Engine::Node> icon = row->Find("icon");
        EXPECT_EQ(icon->IsActiveSelf(), c.icon);
        const Handle<Engine::Node> currency = icon->Find("currency");
        EXPECT_EQ(currency->IsActiveSelf(), c.currency >= 0);
        if (c.currency >= 0) EXPECT_EQ(currency->GetComponent<Extension::Lumo3D::UI::IndexedImage>()->Index(), c.currency);
        EXPECT_EQ(icon->Find("bonus")->IsActiveSelf(), c.bonus);
        const Handle<Engine::Node> number = row->Find("number");
        EXPECT_EQ(number->GetComponent<Engine::Text>()->GetText(), c.text);

        // What shows is centred on the view, and sits 8 units to its left beside an icon.
        const auto [left, right] = c.icon ? std::pair{Span(icon).first, Span(number).second} : Span(number);
        const auto [viewLeft, viewRight] = Span(view->GetNode());
        // World units for one unit of the view: a view 200 wide that spans 2 in the world gives
        // 0.01, and the shift of -8 becomes -0.08.
        const float unit = (viewRight - viewLeft) / view->GetNode()->Placement().LocalRect().width;
        EXPECT_NEAR((left + right) / 2, (viewLeft + viewRight) / 2 + ResultQuantityView::AlignOffset(c.type).x * unit,
                    1.0f * unit);
        if (c.icon) EXPECT_LE(Span(icon).second, Span(number).first + 0.5f * unit) << "the icon stands before the number";
    }
    // Taken after the loop, when all five views are on the page.
    game.Shot("result_quantities");
}

}
}
