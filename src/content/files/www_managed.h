#pragma once

#include <functional>

#include "content/files/www_file.h"
#include "engine/math/rect.h"

namespace Engine {
class Image;
class RawImage;
class Sprite;
}

namespace Extension::Lumo3D::Cdn {

/// At most one pending load per target, such as a picture on screen: a new request for another address cancels the
/// pending one, and one for the same address takes it over.
class WWWManaged {
public:
    static Ref<WWWFile::Handle> Load(const Handle<Object>& target, WWWFile::ResourceType type, const Ref<WWWFile::Path>& path,
                                     WWWFile::OnResultCallback callback);
    static Ref<WWWFile::Handle> LoadFromRam(const Ref<WWWFile::Path>& path);
    static Ref<WWWFile::Handle> GetHandle(const Handle<Object>& target);
    static bool Cancel(const Handle<Object>& target);
    /// The pending handle of the same address, with the new callback; otherwise nothing, after cancelling the old one.
    static Ref<WWWFile::Handle> CancelWithDifferent(const Handle<Object>& target, const Ref<WWWFile::Path>& path);
    static void Clear();
};

/// Pictures of the content network straight into image components.
class WWWManagedUI {
public:
    using OnPostProcess = std::function<Ref<Engine::Texture>(Ref<Engine::Texture>)>;

    /// `handleResult` hears false after a failure with no `emptyTexture`.
    static Ref<WWWFile::Handle> SetCdnTexture(const Handle<Engine::RawImage>& target, const Ref<WWWFile::Path>& path,
                                              Delegate<void(bool)> handleResult, bool autoSize, bool autoEnabled,
                                              Ref<Engine::Texture> emptyTexture = nullptr,
                                              OnPostProcess processing = nullptr);
    /// `pixelOffset` insets the picture: x from the left, y from the bottom, width from the right, height from the top.
    static Ref<WWWFile::Handle> SetCdnSprite(const Handle<Engine::Image>& target, const Ref<WWWFile::Path>& path,
                                             Engine::Rect pixelOffset, WWWFile::OnResultCallback handleResult,
                                             bool autoSize, bool autoEnabled, Ref<Engine::Sprite> emptySprite = nullptr,
                                             OnPostProcess processing = nullptr);
};

}
