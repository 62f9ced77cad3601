#pragma once

#include "tests/server/client_fixture.h"
#include "tests/server/quiet_host.h"

namespace Program::Server {

/// The client against the stand-in, both on the sample content that nuvo-pack wrote: the server clock, the error policy
/// with a host whose dialogs the test answers, and the story's services are open.
class SampleContentTest : public ClientTest {
protected:
    SampleContentTest();
    ~SampleContentTest() override;

    /// The calls' own refusals must never reach the error policy's dialogs.
    Ref<QuietHost> host = MakeRef<QuietHost>();
};

}
