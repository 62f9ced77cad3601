#pragma once

#include "runtime/delegate.h"
#include "widgets/managed_ui_component.h"

namespace Engine {
class Image;
class Sprite;
}

namespace Program::Model::Service::Content::CdnHelper {
class CdnSprite;
}

namespace Program::View::Extensions {

/// Shows a downloaded picture on an image: a default picture while it loads, the picture once it has come. It holds one
/// load of the CdnSprite that it shows and gives it back when it shows another or closes. A later Set supersedes an
/// earlier one at once; the earlier request still answers its own callback, but only the current one touches the image
/// and the flags.
///
///     <CdnSpriteComponent image="picture" defaultSprite="kit/round_24" bestFit="true" bestFitMaxSize="300 300"/>
class CdnSpriteComponent : public ::Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(CdnSpriteComponent, ::Extension::Lumo3D::UI::ManagedUIComponent);

public:
    using CdnSprite = Model::Service::Content::CdnHelper::CdnSprite;

    struct Option {
        bool startSetActiveFalse = true;
        bool startSetDefaultImage = true;
        bool endSetNativeSize = true;
        bool endSetScale = false;
        /// Carried with the request; nothing depends on it.
        bool isChangedIgnoreComplete = false;
        Vector3 scale;
        Delegate<void(bool)> onComplete;
    };

    /// Unused engine resources are released this long after the latest release, and no later than the second after
    /// the first.
    static constexpr float SweepQuietSeconds = 5.0f;
    static constexpr float SweepLatestSeconds = 7.5f;

    /// The option that nearly every view uses: hide the image, show the default, keep the native-size setting.
    Option DefaultOption() const;

    void Set(Ref<CdnSprite> cdnSprite) { Set(std::move(cdnSprite), DefaultOption()); }
    void Set(Ref<CdnSprite> cdnSprite, Delegate<void(bool)> onComplete);
    void Set(Ref<CdnSprite> cdnSprite, Option option);
    /// Gives the current picture back when `autoUnload` is set, and forgets the image: every later Set fails.
    void Close();
    /// Gives the current picture back when `autoUnload` is set and shows nothing, for an image put out of sight; a
    /// later Set works as ever.
    void Release();

    void SetNativeSize();
    void SetScale(Vector3 scale);

    const Handle<Engine::Image>& GetImage() const { return image; }
    float Progress() const { return progress; }
    bool IsLoaded() const { return isLoaded; }
    bool IsFaild() const { return isFailed; }
    const Ref<CdnSprite>& CurrentCdnSprite() const { return currentCdnSprite; }
    const Ref<Engine::Sprite>& DefaultSprite() const { return defaultSprite; }
    void SetDefaultSprite(Ref<Engine::Sprite> value) { defaultSprite = std::move(value); }
    bool AutoSetNativeSize() const { return autoSetNativeSize; }
    void SetAutoSetNativeSize(bool value) { autoSetNativeSize = value; }
    bool AutoUnload() const { return autoUnload; }
    void SetAutoUnload(bool value) { autoUnload = value; }

    /// Scales the rectangle up until its shorter side reaches the least size, then down until its longer side fits
    /// the largest.
    void ApplyBestFit();
    /// Asks for one release of unused engine resources after a burst of releases.
    static void StartUnusedAsset();
    /// Whether a release is waiting, for tests and tools.
    static bool IsSweepPending() { return static_cast<bool>(sweep); }

    void OnDestroy() override;

private:
    Task LoadTask(Ref<CdnSprite> next, Ref<CdnSprite> old, Option option, bool isNeedLoad);
    static Task SweepTask();
    void Fail(const Option& option);
    void SetSprite(const Ref<Engine::Sprite>& sprite, Vector3 scale);
    Vector3 ScaleFor(const Option& option) const;

    Handle<Engine::Image> image;
    Ref<Engine::Sprite> defaultSprite;
    bool autoSetNativeSize = true;
    bool autoUnload = true;
    bool bestFit = false;
    Vector2 bestFitMinSize;
    Vector2 bestFitMaxSize;

    float progress = 0;
    bool isLoaded = false;
    bool isFailed = false;
    Ref<CdnSprite> currentCdnSprite;

    [[clang::no_destroy]] static inline TaskHandle sweep;
    static inline float latestRequest = 0;
    static inline float sweepStart = 0;
};

}
