#pragma once

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "widgets/toolkit/indexed/indexable_ui_component.h"

// Components that give a set of targets the value at their index, out of a table in the scene file. Views set the
// index from their data instead of writing the look themselves. An index outside the table gives a fallback, and
// destroyed targets are skipped.
namespace Extension::Lumo3D::UI {

/// Colours, or only their alphas; magenta outside the table, so that a missing entry is seen.
class IndexedColor : public IndexableUIComponent {
    COMPONENT(IndexedColor, IndexableUIComponent);

public:
    List<Handle<Graphic>>& Targets() { return targets; }
    List<Color>& Colors() { return colors; }
    bool AlphaOnly() const { return alphaOnly; }
    void SetAlphaOnly(bool value) { alphaOnly = value; }
    Color GetColor(int position) const { return colors.GetOrDefault(position, Color(1, 0, 1, 1)); }
    int Count() const override { return colors.Count(); }

protected:
    void OnApply() override;

private:
    List<Handle<Graphic>> targets;
    bool alphaOnly = false;
    List<Color> colors;
};

/// Alphas of canvas groups, clamped to 0..1; 1 outside the table.
class IndexedGroupCanvasAlpha : public IndexableComponent {
    COMPONENT(IndexedGroupCanvasAlpha, IndexableComponent);

public:
    List<Handle<CanvasGroup>>& Targets() { return targets; }
    void SetTargets(List<Handle<CanvasGroup>> value) { targets = std::move(value); }
    List<float>& Alphas() { return alphas; }
    float GetAlpha(int position) const { return alphas.GetOrDefault(position, 1); }
    int Count() const override { return alphas.Count(); }

protected:
    void OnApply() override;

private:
    List<Handle<CanvasGroup>> targets;
    List<float> alphas;
};

/// Anchored positions; (0, 0) outside the table.
class IndexedPosition : public IndexableUIComponent {
    COMPONENT(IndexedPosition, IndexableUIComponent);

public:
    List<Handle<RectTransform>>& Targets() { return targets; }
    List<Vector2>& Datas() { return datas; }
    Vector2 GetData(int position) const { return datas.GetOrDefault(position); }
    int Count() const override { return datas.Count(); }

protected:
    void OnApply() override;

private:
    List<Handle<RectTransform>> targets;
    List<Vector2> datas;
};

/// Strings of texts; empty outside the table.
class IndexedText : public IndexableUIComponent {
    COMPONENT(IndexedText, IndexableUIComponent);

public:
    List<Handle<Text>>& Targets() { return targets; }
    List<std::string>& Strings() { return strings; }
    std::string GetString(int position) const { return strings.GetOrDefault(position); }
    int Count() const override { return strings.Count(); }

protected:
    void OnApply() override;

private:
    List<Handle<Text>> targets;
    List<std::string> strings;
};

}
