/*
 * Brings up what the game needs on top of the core services: locale and built-in sheets, sound,
 * settings, sign-in, downloads, atlases and the play services. GameServices hands the functions to
 * AppImpl as one wiring for opening, closing, updating, suspending and resuming. Several parts
 * meet through hooks set here, such as the mixer and the texture cache, which report to CdnObject.
 * Bubble, TicketCharger and ParcelBoxItem open with the content table instead, so they are used
 * only after asking whether they are open.
 */
#include "app/atlas_sources.h"
#include "app/content_downloads.h"
#include "app/play_services.h"
#include "app/wiring.h"
#include "audio/builtin/bgm_manager.h"
#include "audio/configure.h"
#include "audio/mindec.h"
#include "audio/players/audio_list.h"
#include "audio/players/bgm_player.h"
#include "audio/players/sound_fx.h"
#include "audio/players/sound_fx_nuvo.h"
#include "audio/sound/audio_log.h"
#include "content/cdn/cdn_download_controller.h"
#include "content/cdn/cdn_object.h"
#include "content/images/sprite_packer_rt.h"
#include "content/images/sprite_packer_rt_manager.h"
#include "content/pipeline/built_in_sheets.h"
#include "content/services/locale.h"
#include "core/files/app_storage.h"
#include "core/pages/present.h"
#include "core/settings/app_settings.h"
#include "engine/application.h"
#include "engine/render/gl/texture_cache.h"
#include "engine/scene/frame_time.h"
#include "features/community/model/community_act_history.h"
#include "features/player/model/ticket_charger.h"
#include "features/player/model/tutorial_controller.h"
#include "features/stage/model/game.h"
#include "features/settings/screens/app_setting_pop.h"
#include "features/shop/screens/pop/shop_pop.h"
#include "features/title_lobby/screens/title.h"
#include "foundation/text/make_file_uri.h"
#include "native/mixer/vorl.h"
#include "native/sequencer/seq.h"
#include "net/sign_in/social_auth_controller.h"
#include "popup/base/pop_controller.h"
#include "popup/legacy/popup.h"
#include "runtime/log.h"
#include "features/dressroom/model/bubble.h"
#include "features/player/model/boxes/parcel_box_item.h"
#include "view/overlays/fade.h"
#include "view/overlays/fade_helper.h"
#include "view/overlays/loading_indicator.h"
#include "view/overlays/wait.h"
#include "view/text/ui_locale.h"
#include "widgets/toolkit/sprites/sprite_runtime_data.h"

namespace Program {

using namespace Core;
using namespace Model::Service;
using namespace Implement;
using namespace Presents::PopupController;
using Model::Service::Content::BgmManager;
using Model::Service::Content::CdnHelper::CdnObject;
using Model::Service::Content::CdnHelper::CdnDownloadController;
using Vorl::MiniAudio;
using Vorl::Wrapper::AudioList;
using Vorl::Wrapper::BgmPlayer;
using Vorl::Wrapper::SoundFx;

namespace {

/// By path type: in the package, built in, downloaded.
List<Vorl::Wrapper::BasePaths::Element> SoundFolders(const std::string& shipped, const std::string& downloaded) {
    // The index is the path type, so the order is fixed. For "bgm/" and "music_ogg/" the entries
    // are "Audio/bgm/", then "bgm/" in the built-in folder and "music_ogg/" in the document
    // folder, the last two rebuilt as file URIs.
    return {{.path = "Audio/" + shipped},
            {.path = MakeFileUri::Rebuild(AppStorage::FolderBuiltIn().GetFilename(shipped))},
            {.path = MakeFileUri::Rebuild(AppStorage::FolderDocument().GetFilename(downloaded))}};
}

void OpenSound() {
    SEQ::Lumo::Configure::OpenJni();
    seq_open(/*contextCapacity=*/6, /*seqCapacity=*/6, /*streamCapacity=*/12);
    MiniDecoder::mindec::init(/*streams=*/4);

    // Both log hooks are set before Mount, so what the mixer reports while mounting is logged
    // already.
    MiniAudio::Log::Set(Vorl::LogType::Verbose, Log::Info);
    MiniAudio::Log::Set(Vorl::LogType::Error, Log::Error);
    Vorl::Lumo::Configure::OpenJni();
    // The float in 1 / 30.0f matters: integer division would give 0 instead of about 0.033.
    MiniAudio::Mount(/*maxBuffer=*/512, /*maxPlay=*/32, 1 / 30.0f, Vorl::Lumo::Configure::GetRecommandedDeviceIndex());
    MiniAudio::StartAsync(0.05f);
    MiniAudio::SetOnUnreadable([](const std::string& uri) { CdnObject::SetAsideUnreadable(uri); });

    BgmPlayer::Open(SoundFolders("bgm/", "music_ogg/"));
    // The player receives the function and not a value, which is why BgmPlayer::Update takes no
    // frame time while MiniAudio::Update does.
    BgmPlayer::SetGetDeltaTimeCallback(FrameTime::Delta);
    SoundFx::Open(SoundFolders("sfx/", "sfx/"));
}

// The players close before the mixer is unmounted, and the unreadable hook is taken off only after
// that, so it stays in place while the mixer shuts down.
void CloseSound() {
    SoundFx::Close();
    BgmPlayer::Close();
    Vorl::Lumo::Configure::CloseJni();
    MiniAudio::Unmount();
    MiniAudio::SetOnUnreadable(nullptr);
    MiniDecoder::mindec::terminate();
    SEQ::Lumo::Configure::CloseJni();
    seq_close();
}

// The first match wins: a wait or loading indicator swallows the key, then the focused legacy
// popup takes it, then the pop controller. None tells Present that nothing here used it.
Present::BackPreProcessResult BackPreProcess() {
    if (View::Wait::IsActive() || View::LoadingIndicator::IsActive()) return Present::BackPreProcessResult::CancelBack;
    if (Popup::IsShownPop()) {
        // A popup may be shown without one being focused; the key then falls through to the pop
        // controller.
        if (const Handle<Popup> focused = Popup::Focused()) {
            focused->OnBack();
            return Present::BackPreProcessResult::GoToPostProcess;
        }
    }
    if (PopController::OnBackKeyDown()) return Present::BackPreProcessResult::GoToPostProcess;
    return Present::BackPreProcessResult::None;
}

void OpenServices() {
    // The listener goes in before Open, so a locale update during the opening reaches the
    // interface texts too.
    Content::Locale::SetUpdateListener(View::UILocaleManager::UpdateLocale);
    Content::Locale::Open();
    BuiltInSheets::LoadTexts();
    BuiltInSheets::LoadConfig();
    OpenSound();
    // The switches are set after the sound has opened and before the settings open, so a choice
    // applied on opening finds its target.
    AppSettings::SetSoundSwitches({.bgm = BgmManager::SetTurnOn, .sfx = Vorl::Wrapper::SoundFx_NUVO::SetTurnOn});
    AppSettings::Open();
    Present::SetBackPreProcess(BackPreProcess);
    SocialAuthController::Open(Platform::SignInClients::ForDesktop(Application::DeviceId()));
    // Evaluated at each call, so the answer follows the page that is current at that moment.
    SocialAuthController::SetIsTitlePage([] { return Present::CurrentPresentType() == PresentType::Of<Presents::Title>(); });
    CdnDownloadController::Open();
    Engine::TextureCache::SetOnUnheld([](const Engine::Texture& picture) { CdnObject::SetAsideUnheld(picture); });
    ResourceDownloadPop::SetDownloads(MakeRef<ContentDownloads>());
    // The atlases are read by the chapter maps and the cells' pictures whenever they open, so they stay open.
    Content::SpritePackerRT::Open();
    // The sources go in before the manager opens, and CloseServices takes them out only after it
    // has closed, so the open manager is never without them.
    Content::SpritePackerRTManager::SetSources(MakeRef<AtlasSources>());
    Content::SpritePackerRTManager::Open();
    // Bubble opens with the content table and may still be closed during a fade, so each request
    // asks again and gets null until then.
    View::FadeHelper::SetCellPictureSource(
        [] { return Content::Bubble::IsOpened() ? Content::Bubble::GetRandomCellSprite() : nullptr; });
    Content::Community::CommunityActHistoryController::Open();
    Content::TutorialController::Open();
    Content::Game::Open();
    OpenPlayServices();
    // The top bar's settings button lies below the settings popup, which opens itself from the bar's event.
    Presents::PopupController::AppSettingPop::ListenToTopBar();
    Presents::PopupController::ShopPop::ListenToTopBar();
}

void CloseServices() {
    ClosePlayServices();
    Content::Game::Close();
    Content::TutorialController::Close();
    Content::Community::CommunityActHistoryController::Close();
    View::FadeHelper::SetCellPictureSource(nullptr);
    Content::SpritePackerRTManager::Close();
    Content::SpritePackerRTManager::SetSources(nullptr);
    Content::SpritePackerRT::Close();
    // A download question left open must not keep the next opening of the game waiting on its answer.
    ResourceDownloadPop::Close();
    ResourceDownloadPop::SetDownloads(nullptr);
    CdnDownloadController::Close();
    Engine::TextureCache::SetOnUnheld(nullptr);
    SocialAuthController::Close();
    AppSettings::Close();
    CloseSound();
    SpriteRuntimeData::Shared::Clear();
}

void Update() {
    // These two are opened by the content table, so frames can already run while they are still
    // closed.
    if (Content::TicketCharger::IsOpened()) Content::TicketCharger::Update();
    if (Content::ParcelBoxItem::IsOpened()) Content::ParcelBoxItem::Update();
    // A broken device is restored here only while it is focused; otherwise it waits for a later
    // frame or for ResumeSound, which restores without asking.
    if (vorl_device_is_broken() && vorl_device_is_focused()) vorl_restore();
    MiniAudio::Update(FrameTime::Delta());
    AudioList::Update(FrameTime::Delta());
}

void UpdateBgm() {
    BgmPlayer::Update();
    BgmManager::Update();
}

// The players pause before the mixer, and ResumeSound goes the other way, device, mixer, then
// players, so the music resumes on a mixer that is running again.
void SuspendSound() {
    BgmPlayer::PauseAll(0);
    MiniAudio::PauseAll(true);
}

void ResumeSound() {
    vorl_restore();
    MiniAudio::PauseAll(false);
    BgmPlayer::ResumeAll(0, 1);
}

void CoverScreen() {
    View::Fade::Out(Engine::Color::Black(), 0, View::Fade::FadeType::Default);
}

}

AppImpl::Wiring GameServices() {
    return {.open = OpenServices,
            .close = CloseServices,
            .update = Update,
            .updateBgm = UpdateBgm,
            .suspend = SuspendSound,
            .resume = ResumeSound,
            .coverScreen = CoverScreen};
}

}
