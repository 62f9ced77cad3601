/*
 * Checks that one helper starts and clears a group of particle systems named in its list. The
 * systems load with playOnEnable off, so whatever plays after Play was started by the helper.
 */
#include "widgets/common/effects/particle_helper.h"

#include "engine/ui/particle_system.h"
#include "tests/widgets/widget_test.h"

namespace Program::View::Extensions {
namespace {

using ::Extension::Lumo3D::UI::WidgetTest;

class ParticleHelperTest : public WidgetTest {};

TEST_F(ParticleHelperTest, StartsAndClearsItsSystemsTogether) {
    const auto helper = Load<ParticleHelper>(R"(
        <Node name="fx" size="200 200">
          <ParticleHelper particles="sparks, stars"/>
          <ParticleSystem name="sparks" size="100 10" sprite="kit/sparkle" rate="30" playOnEnable="false">
            <ParticleSystem name="trail" size="10 10" sprite="kit/sparkle" rate="30" playOnEnable="false"/>
          </ParticleSystem>
          <ParticleSystem name="stars" size="100 10" sprite="icon/star" rate="30" playOnEnable="false"/>
        </Node>)");
    const auto system = [&](const char* path) { return helper->GetNode()->Find(path)->GetComponent<Engine::ParticleSystem>(); };
    EXPECT_FALSE(system("sparks")->IsPlaying());
    helper->Play();
    Step(20);
    // The trail isn't in the helper's list; it must follow its parent sparks, both here and after
    // Stop.
    for (const char* path : {"sparks", "sparks/trail", "stars"}) {
        EXPECT_TRUE(system(path)->IsPlaying()) << path;
        EXPECT_GT(system(path)->ParticleCount(), 0) << path;
    }
    helper->Stop();
    for (const char* path : {"sparks", "sparks/trail", "stars"}) {
        // No frame is stepped after Stop, so live particles must be dropped at once, not left to
        // fade.
        EXPECT_FALSE(system(path)->IsPlaying()) << path;
        EXPECT_EQ(system(path)->ParticleCount(), 0) << path;
    }
}

}
}
