/*
 * Records the nodes of a subtree with their own active flags, switches them all on in one pass,
 * and in a second pass switches off those recorded as inactive.
 */
#include "foundation/components/active_optimizer.h"

namespace Extension::Lumo3D {

REGISTER_COMPONENT(ActiveOptimizer, automatic, list);

void ActiveOptimizer::ActiveInfo::Update() {
    if (go) defaultActiveState = go->IsActiveSelf();
}

void ActiveOptimizer::ActiveInfo::Optimize(bool active) const {
    if (go && (active || !defaultActiveState)) go->SetActive(active);
}

void ActiveOptimizer::Rebuild() {
    list.Clear();
    Collect(GetNode());
}

void ActiveOptimizer::Collect(const Handle<Node>& go) {
    list.Add({go, go->IsActiveSelf()});
    for (const Ref<Node>& child : go->ChildSpan()) Collect(child);
}

void ActiveOptimizer::Optimize(bool active) {
    if (list.IsEmpty()) return;
    activated = active;
    for (const ActiveInfo& info : list) info.Optimize(active);
}

void ActiveOptimizer::UpdateAll() {
    for (ActiveInfo& info : list) info.Update();
}

void ActiveOptimizer::OnCreate() {
    if (!automatic) return;
    // The flags must be recorded before the first pass: it switches every listed node on, and a
    // later Rebuild would record them as active.
    if (list.IsEmpty()) Rebuild();
    Optimize(true);
    Optimize(false);
}

}
