#include <gmock/gmock.h>

#include "content/cdn/cdn_object.h"
#include "engine/render/gl/texture_cache.h"
#include "engine/render/texture.h"
#include "engine/ui/painter.h"
#include "runtime/system/file.h"
#include "storage/files/storage.h"
#include "tests/driver/session.h"
#include "tests/support/failing_allocation.h"

using Program::Model::Service::Content::CdnHelper::CdnObject;
using Program::Model::Service::Content::CdnHelper::CdnSprite;
using STORAGE::Storage;

namespace {

/// A cell picture in the cache, as a download leaves it, and a texture decoded from that file.
struct CachedPicture {
    explicit CachedPicture(const std::string& name)
        : object(MakeRef<CdnSprite>(CdnObject::CreateParam(name, "R.2:12.0.1", "http://127.0.0.1:9/" + name + ".png?3",
                                                           "image/", name, CdnObject::FileType::Image))),
          file(object->WWWPath()->Filename()) {
        File::WriteAtomic(file, Engine::Texture(8, 4).EncodeToPng());
        File::WriteAtomic(file + ".ver", "3");
        texture->SetOrigin(file);
    }

    Ref<CdnObject> object;
    std::string file;
    Ref<Engine::Texture> texture = MakeRef<Engine::Texture>(8, 4);
};

/// Binds the texture in a cache of its own while the allocation that takes it to GL fails.
void BindUnheld(const Ref<Engine::Texture>& texture) {
    Engine::Painter::Capture(8, 8);
    Engine::TextureCache textures;
    // Observed already, so that the bind's third allocation, past the two of the cache's entry, is the band of rows
    // that takes the texture to GL.
    const Handle<Engine::Texture> observed(texture);
    FailingAllocation::FailOnThisThread(3);
    EXPECT_FALSE(textures.Bind(texture, 0));
    EXPECT_TRUE(FailingAllocation::HasFailed());
    FailingAllocation::FailOnThisThread(0);
}

}

// While the game runs, a downloaded picture that GL or memory cannot hold loses its cache file, so that the next
// request fetches it again.
TEST(UnheldPictureTest, TheRunningGameSetsAsideAPictureThatCannotBeHeld) {
    Driver::Session game({.firstPage = "Gallery"});
    game.Launch();
    const CachedPicture picture("unheld");
    ASSERT_TRUE(Storage::ExistsFile(picture.file));
    BindUnheld(picture.texture);
    EXPECT_TRUE(game.Logged().Claim(Regex("CDN_OBJECT:UNHELD:R\\.2:12\\.0\\.1")));
    EXPECT_FALSE(Storage::ExistsFile(picture.file));
    EXPECT_FALSE(Storage::ExistsFile(picture.file + ".ver"));
    EXPECT_FALSE(picture.object->IsDownloaded());
}
