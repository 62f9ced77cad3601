#include "content/files/www_decoding.h"

#include <atomic>
#include <exception>

#include "engine/render/texture.h"
#include "runtime/system/thread_pool.h"

namespace Extension::Lumo3D::Cdn {

/// Shared with the worker, so it holds no Object.
struct WWWDecoding::Picture {
    const std::string bytes;
    Engine::PixelBuffer pixels;
    /// What the worker's decoding threw, such as a picture too large for the memory: the load fails, and waits no more.
    std::exception_ptr failure;
    std::atomic<bool> isDone = false;
};

WWWDecoding::WWWDecoding(WWWFile::ResourceType type, std::string bytes, std::string name, int shownSide)
    : type(type), name(std::move(name)), shownSide(shownSide) {
    if (type != WWWFile::ResourceType::Texture) {
        this->bytes = std::move(bytes);
        return;
    }
    picture = std::make_shared<Picture>(std::move(bytes));
    // A load that is dropped before a worker comes to it is not decoded, and its bytes go with it.
    ThreadPool::Shared().Run([wanted = std::weak_ptr(picture), shownSide] {
        if (const std::shared_ptr<Picture> picture = wanted.lock()) {
            try {
                // One that may not be shown is refused on the main thread, with its line, before a pixel of it is
                // decoded.
                const auto size = Engine::Texture::DeclaredSize(picture->bytes);
                if (!size || WWWFile::IsShownSize(size->first, size->second)) {
                    picture->pixels =
                        Engine::Texture::ScaledToFit(Engine::Texture::DecodePixels(picture->bytes), shownSide);
                }
            } catch (const std::exception&) {
                picture->failure = std::current_exception();
            }
            picture->isDone = true;
        }
    });
}

bool WWWDecoding::IsDone() const { return !picture || picture->isDone; }

WWWFile::Content WWWDecoding::Take() {
    if (!picture) return WWWFile::Decode(type, std::move(bytes), name, shownSide);
    if (picture->failure) std::rethrow_exception(picture->failure);
    if (picture->pixels.IsEmpty()) {
        // No picture: decoding it again on the spot gives the error that every load reports.
        return WWWFile::Decode(type, picture->bytes, name, shownSide);
    }
    return Engine::Texture::FromPixels(std::move(picture->pixels));
}

}
