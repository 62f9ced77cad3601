#pragma once

#include "features/story/model/script/script_views.h"

namespace ScriptSequencer::Model::Service {

/// Rebuilds a freshly placed story from the records on its root: views, data, looks and action groups.
class DataRecover : public Object {
public:
    /// True when every record was accepted. Pictures, fonts and materials are set when the host answers.
    bool Recovery(const Handle<Engine::Node>& root);

private:
    const ManagedAsset* GetOptionalAsset(Type::DataKey key) const;
    bool RecoveryController();
    bool RecoverySequencer();
    bool RecoverySequencer_NextStateLauncher(const Handle<View::SequencerView>& view,
                                             const Handle<Engine::Component>& component);
    bool RecoveryTheater();
    bool RecoveryState(const ManagedAsset* record);
    bool RecoveryImage(const ManagedAsset* record);
    bool RecoveryText(const ManagedAsset* record);
    bool RecoveryButton(const ManagedAsset* record);
    bool RecoveryAction(const ManagedAsset& record, Type::ActionType kind);

    Handle<Engine::Node> root;
    Handle<ManagedAssetBundle> bundle;
    Handle<View::ControllerView> controllerView;
    Handle<View::SequencerView> sequencerView;
    Handle<View::TheaterView> theaterView;
    /// Button looks still waiting for some of their three sprites.
    int32_t pendingSpriteSets = 0;
};

}
