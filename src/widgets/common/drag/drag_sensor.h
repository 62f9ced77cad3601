#pragma once

#include "engine/input/pointer_event.h"
#include "view/base/event_table.h"
#include "widgets/managed_ui_component.h"

namespace Program::View::Extensions {

class LerperObject;

/// Pulls a panel open or pushes it shut: a drag along its axis becomes a factor from 0 to 1 for its lerpers, and on
/// release the factor runs on to the nearer end, or to the far end after a quick flick. A drag that starts across
/// the axis goes to the handlers around it instead, so that a scroll view around it keeps scrolling; call
/// CollectionHandler once the sensor sits in its place.
///
///     <DragSensor layoutMode="Vertical" maxDist="600" lerperList="panel"/>
class DragSensor : public ::Extension::Lumo3D::UI::ManagedUIComponent,
                   public EventTable,
                   public Engine::BeginDragHandler,
                   public Engine::DragHandler,
                   public Engine::EndDragHandler {
    COMPONENT(DragSensor, ::Extension::Lumo3D::UI::ManagedUIComponent);

public:
    enum class LayoutMode { Horizontal = 0, Vertical = 1 };
    enum class Event { BeginDrage = 0, EndDrage = 1, BeginSwipe = 2, EndSwipe = 3 };

    /// Drives the lerpers in order, up to the first missing one.
    void Lerp(float factor);
    void CollectionHandler();
    /// Released soon enough after the start, and far enough from where it began.
    bool IsFastSwipe() const;
    bool IsEndPoint() const { return isEndPoint; }
    bool IsDragging() const { return isDragging; }
    float Factor() const { return factor; }
    void SetMaxDist(float value) { maxDist = value; }

    void OnBeginDrag(Engine::PointerEvent& event) override;
    void OnDrag(Engine::PointerEvent& event) override;
    void OnEndDrag(Engine::PointerEvent& event) override;

    void OnCreate() override;
    void OnRelease() override;

private:
    Task Swipe();

    LayoutMode layoutMode = LayoutMode::Vertical;
    List<Handle<LerperObject>> lerperList;
    float maxDist = 0;
    float lerpTime = 0.5f;
    float fastSwipeTime = 0.2f;
    float fastSwipeDist = 100;
    bool interactable = true;

    List<Handle<Component>> parentsHandlerList;
    bool routeToParent = false;
    Vector2 currentPoint;
    float currentDist = 0;
    float startTime = 0;
    float factor = 0;
    bool isDragging = false;
    bool isEndPoint = false;
    bool isLerpping = false;
};

}
