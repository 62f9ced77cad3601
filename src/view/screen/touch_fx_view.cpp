/*
 * Plays a pooled effect where the first touch lands. OnFrame passes a new touch's screen point to
 * GenerateFx, which converts it through the canvas's camera, found in OnCreate, then places the
 * effect and plays it.
 */
#include "view/screen/touch_fx_view.h"

#include "core/settings/app_settings.h"
#include "engine/input/input.h"
#include "foundation/lumo_extension.h"

namespace Program::View {

using namespace Engine;
namespace LumoExtension = Extension::Lumo3D::LumoExtension;

REGISTER_COMPONENT(TouchFxView, pool);

void TouchFxView::GenerateFx(Vector3 position) {
    const Handle<Extension::Lumo3D::Pool::PoolCache> item = pool->ShowCache(true);
    if (!item) return;
    const Vector3 world = cam ? cam->ScreenToWorldPoint(position) : position;
    const Handle<RectTransform> place = item->GetTransform();
    // Only x and y follow the touch; the effect keeps its own depth.
    place->SetPosition({world.x, world.y, place->Position().z});
    LumoExtension::ForcePlay(item->GetComponent<ClipPlayer>(), true);
}

void TouchFxView::OnCreate() {
    Base::OnCreate();
    // The switch is shared by all views, so creating one undoes an earlier SetEnable(false).
    enable = true;
    const Handle<Canvas> canvas = LumoExtension::GetParentCanvas(this);
    cam = canvas ? canvas->EffectiveCamera() : nullptr;
}

void TouchFxView::OnDestroy() {
    pool = nullptr;
    cam = nullptr;
    Base::OnDestroy();
}

void TouchFxView::OnFrame() {
    if (!enable || !Core::AppSettings::VfxOn() || Input::TouchCount() == 0) return;
    const Touch touch = Input::GetTouch(0);
    // Holding or dragging the finger makes no further bursts.
    if (touch.phase == TouchPhase::Began) GenerateFx({touch.position.x, touch.position.y, 0});
}

}
