/*
 * Keeps one line object for each row of a grid and places it from the grid's computed positions.
 * The grid's Resize event leads to UpdatePanel, which first matches the number of lines in use to
 * the rows and then positions them. Lines move between useList, whose order is the row order, and
 * recycleList, whose lines are inactive and sit under container.
 */
#include "view/grid/dgl_liner.h"

#include "engine/render/screen.h"

namespace Program::View::Common {

REGISTER_COMPONENT(DGLLiner, lineObject, poolingCount, autoInstancing, spacing, refrenceResolution);

namespace {

/// How far inside the panel's sides a line ends, and how thick it is.
constexpr float LineInset = 66;
constexpr float LineThickness = 3;

}

void DGLLiner::OnAwake() {
    layout = GetComponent<Grid>();
    // The pool below is instantiated under container, which this creates.
    CreatePanel();
    for (int made = 0; made < poolingCount; ++made) {
        const Handle<RectTransform> line = Instantiate(lineObject, container->GetNode())->GetTransform();
        line->GetNode()->SetActive(false);
        recycleList.Add(line);
    }
    if (layout) layout->BindEvent(Grid::Event::Resize, {this, [this] { UpdatePanel(); }});
}

void DGLLiner::OnDestroyed() {
    // This drops every handler of the key, not only this one's.
    if (layout) layout->RemoveEvent(Grid::Event::Resize);
}

void DGLLiner::OnResize() {
    if (panel) panel->SetSizeDelta({CalculateSize().x, 0});
}

// The side that differs more from the reference is scaled. With a reference of 1080x1920, a
// 1536x2048 screen differs by 456 and 128 and gives 1440x1920; a 1080x2400 screen gives 1080x2400.
Vector2 DGLLiner::CalculateSize() const {
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    if (width <= 0 || height <= 0) return refrenceResolution;
    const Vector2 reference = refrenceResolution;
    if (std::abs(reference.x - width) > std::abs(reference.y - height)) {
        return {reference.y / height * width, reference.y};
    }
    return {reference.x, height * (reference.x / width)};
}

void DGLLiner::CreatePanel() {
    const Handle<Node> host = Node::Create(NodeName() + "_LinePanel", GetNode());
    host->SetAsFirstSibling();
    panel = host->GetTransform();
    // The anchors stretch the panel over the node's full height, so only the width comes from
    // SizeDelta.
    panel->SetAnchors({0.5f, 0}, {0.5f, 1});
    panel->SetAnchoredPosition({0, 0});
    panel->SetSizeDelta({CalculateSize().x, 0});
    container = Node::Create("Container", host)->GetTransform();
}

void DGLLiner::UpdatePanel() {
    if (!panel) CreatePanel();
    const Grid::LayoutDatas data = layout->LayoutData();
    if (useList.Count() < data.RowCount) SetBalanceAdd(data.RowCount);
    if (useList.Count() > data.RowCount) SetBalanceRemove(data.RowCount);
    const List<Vector2>& positions = layout->ViewPositions();
    // useList can be shorter than the rows when the pool is empty and autoInstancing is off.
    for (int row = 0; row < data.RowCount && row < useList.Count(); ++row) {
        const int first = row * data.ColCount;
        // A grid that fills columns first may have no item there.
        if (!positions.HasIndex(first) || !useList[row]) continue;
        // A cell's position is its top edge. With y -100, cell height 80, top padding 10 and
        // spacing 5, the line spans -198 to -195.
        const float y = positions[first].y - layout->CellSize().y - static_cast<float>(layout->GetPadding().top) - spacing;
        useList[row]->SetOffsets({LineInset, y - LineThickness}, {-LineInset, y});
        useList[row]->GetNode()->SetActive(true);
    }
}

void DGLLiner::SetBalanceAdd(int rows) {
    for (int missing = rows - useList.Count(); missing > 0; --missing) {
        if (!recycleList.IsEmpty()) {
            const Handle<RectTransform> line = recycleList.RemoveAt(0);
            line->GetNode()->SetParent(panel->GetNode(), false);
            useList.Add(line);
        } else if (autoInstancing) {
            useList.Add(Instantiate(lineObject, panel->GetNode())->GetTransform());
        }
    }
}

void DGLLiner::SetBalanceRemove(int rows) {
    while (useList.Count() > rows && !useList.IsEmpty()) {
        // Taken from the end, so the rows that remain keep their lines.
        const Handle<RectTransform> line = useList.RemoveAt(useList.Count() - 1);
        if (!line) continue;
        line->GetNode()->SetActive(false);
        line->GetNode()->SetParent(container->GetNode(), false);
        recycleList.Add(line);
    }
}

}
