#pragma once

#include "engine/scene/rect_transform.h"
#include "foundation/namespaces.h"

// Hiding a node by moving it far out of view, which costs less than deactivating it and keeps it running. A missing
// transform is ignored, and counts as hidden.
namespace Extension::Lumo3D::LumoExtension {

/// Along y.
void HideTransform(const Handle<Transform>& transform);
void ShowTransform(const Handle<Transform>& transform);
bool IsHideTransform(const Handle<Transform>& transform);

/// Along x.
void HideTransformVer2(const Handle<Transform>& transform);
void ShowTransformVer2(const Handle<Transform>& transform);
bool IsHideTransformVer2(const Handle<Transform>& transform);

}
