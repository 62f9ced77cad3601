#pragma once

#include "view/base/present_view.h"

namespace Engine {
class Animator;
class Button;
class ClipPlayer;
class Text;
}

namespace Program::View {

class StoryRootView;
namespace Content::Character {
class CharacterNuvoView;
}

/// The title: the heroine, the version, the loading panel with its caption, the area of the first story, and the
/// start, download-again and (in test builds) clear-logins buttons.
class TitleView : public PresentView {
    COMPONENT(TitleView, PresentView);

public:
    enum class Event { onClick_Start, onClick_ResourceDownload, onClick_ClearAuth };

    static constexpr float LoadingBarWidth = 492;

    void OnCreate() override;
    void OnDestroy() override;

    void Init(const std::string& version);
    void AnimationPlay();
    void SetVersion(const std::string& text);
    void SetStateText(const std::string& text);
    /// The heroine's figure, dressed in the look; she wears her first outfit until then.
    const Handle<Content::Character::CharacterNuvoView>& NuvoView() const { return nuvoView; }
    const Handle<StoryRootView>& StoryView() const { return storyView; }
    bool StoryViewVisible() const;
    void SetStoryViewVisible(bool value);
    bool StartButtonVisible() const;
    void SetStartButtonVisible(bool value);
    bool ResourceDownloadBtnVisible() const;
    void SetResourceDownloadBtnVisible(bool value);
    float LoadingProgress() const { return loadingProgress; }
    /// Clamped to 0..1.
    void SetLoadingProgress(float value);
    bool LoadingProgressVisible() const { return loadingProgressVisible; }
    /// Each showing shows the next caption, until the last, which then stays.
    void SetLoadingProgressVisible(bool value);
    void Close();

private:
    void AdvanceCaption();
    Task CaptionTask();

    Handle<Engine::ClipPlayer> nuvoAnimation;
    Handle<Content::Character::CharacterNuvoView> nuvoView;
    Handle<Engine::Node> grade;
    Handle<Engine::Button> clearAuthButton;
    Handle<Engine::Node> loadingProgressRtf;
    Handle<Engine::Animator> loadingAnimator;
    Handle<Engine::Text> loadingLabel;
    /// Its children are the caption variants.
    Handle<Engine::Node> loadingCaptions;
    Handle<Engine::Button> resourceDownloadButton;
    Handle<Engine::Text> stateText;
    Handle<Engine::Button> startButton;
    Handle<Engine::ClipPlayer> startAnim;
    Handle<Engine::Text> versionText;
    Handle<StoryRootView> storyView;
    bool loadingProgressVisible = false;
    float loadingProgress = 0;
    int loadingProgressCaptionIndex = 0;
    TaskHandle animProgress;
};

}
