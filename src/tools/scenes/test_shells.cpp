#include "engine/scene/component.h"
#include "runtime/object.h"
#include "view/base/base_view.h"

// Scenes kept for work to come: they open, and hold nothing yet.

namespace Program::View::Test {

class OutsourcingTestView : public BaseView {
    COMPONENT(OutsourcingTestView, BaseView);
};

REGISTER_COMPONENT(OutsourcingTestView);

}

namespace Program::Test {

/// Will drive the managed bundles of the test scene.
class ManagedAssetBundleController : public Object {};

class ManagedAssetBundleTest : public Engine::Component {
    COMPONENT(ManagedAssetBundleTest, Engine::Component);
};

REGISTER_COMPONENT(ManagedAssetBundleTest);

}
