/*
 * Loads a row of configured pictures and lays them out again whenever a number or a switch
 * changes. The first frame starts Begin, which waits a moment and calls Play; Play runs Function
 * as the task `direct`, which loads through AssetLoad and then calls Set. Input handlers skip the
 * load and call Set straight away, so Set has to cope with an empty `sprites`. While `direct` is
 * set, a load is running.
 */
#include "tools/scenes/resource_multiple_test.h"

#include "content/cdn/cdn_object.h"
#include "content/domain/code/config_code.h"
#include "content/pipeline/asset.h"
#include "content/services/config.h"
#include "core/app/app.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/net_time.h"
#include "popup/content/resource_download_pop.h"
#include "popup/system/system_pop.h"
#include "runtime/pending.h"
#include "runtime/text/parse_number.h"
#include "tools/scenes/scene_services.h"
#include "view/overlays/simple_indicator_view.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/toolkit/controls/check_button.h"

namespace Program::Test {

using Extension::Lumo3D::CoroutineTaskManager;
using Extension::Lumo3D::UI::CheckButton;
using Model::Service::Asset;
using Model::Service::Content::Config;
using Program::Presents::PopupController::ResourceDownloadPop;
using Program::Presents::PopupController::SystemPop;
using View::SimpleIndicatorView;
using View::Extensions::CdnSpriteComponent;

REGISTER_COMPONENT(ResourceMultipleTest, xField, yField, scaleField, activeBtns, reloadBtn, content, cdnSprites,
                   rectTransforms);

namespace {

constexpr float StartDelaySeconds = 1.5f;
constexpr float ContentMargin = 50;

}

void ResourceMultipleTest::OnCreate() {
    SceneServices::Open();
    BaseView::OnCreate();
    xField->OnValueChanged().Add({this, [this](const std::string&) { ReadNumber(xField, x, true); }});
    yField->OnValueChanged().Add({this, [this](const std::string&) { ReadNumber(yField, y, true); }});
    scaleField->OnValueChanged().Add({this, [this](const std::string&) { ReadNumber(scaleField, scale, false); }});
    // The slot number is captured by value, so each button keeps its own index into `actives`,
    // which has room for SlotCount buttons.
    for (int slot = 0; slot < activeBtns.Count(); ++slot) {
        activeBtns[slot]->BindEvent(CheckButton::Event::OnClicked, {this, [this, slot](bool on) {
                                                                        actives[slot] = on;
                                                                        Set();
                                                                    }});
    }
    reloadBtn->OnClick().Add({this, &ResourceMultipleTest::Play});
}

// Whole fields go through the integer parser and are then widened to float, while a scale such as
// 1.5 needs the float parser.
void ResourceMultipleTest::ReadNumber(const Handle<Engine::InputField>& field, float& value, bool whole) {
    const std::string& text = field->GetText();
    std::optional<float> read;
    if (!whole) {
        read = TryParseNumber<float>(text);
    } else if (const std::optional<int32_t> number = TryParseNumber<int32_t>(text)) {
        read = static_cast<float>(*number);
    }
    // The text is replaced without a notification because a notified "0" would come back here,
    // parse as a number and overwrite the kept value.
    if (!read) {
        // The field says what it holds now; the value stays as it was.
        field->SetTextWithoutNotify("0");
        return;
    }
    value = *read;
    Set();
}

void ResourceMultipleTest::OnFirstFrame() { beginning = CoroutineTaskManager::AddTask(Begin()); }

Task ResourceMultipleTest::Begin() {
    SystemPop::Open(false, false, false, 1);
    co_await Seconds(StartDelaySeconds);
    // A reload pressed during the delay may already be running, and it is left to finish.
    if (!direct) Play();
}

void ResourceMultipleTest::OnFrame() { SceneServices::Update(); }

void ResourceMultipleTest::OnDestroy() {
    CoroutineTaskManager::RemoveTask(beginning);
    CoroutineTaskManager::RemoveTask(direct);
    BaseView::OnDestroy();
    SceneServices::Close();
}

void ResourceMultipleTest::Play() {
    // The old task is dropped before it can reach the end of Function, where it would clear the
    // handle of the new one.
    if (direct) CoroutineTaskManager::RemoveTask(direct);
    direct = CoroutineTaskManager::AddTask(Function());
}

Task ResourceMultipleTest::Function() {
    co_await AssetLoad();
    Set();
    direct = nullptr;
}

Task ResourceMultipleTest::AssetLoad() {
    SimpleIndicatorView::Show(SimpleIndicatorView::DefaultWaitTime);
    while (!Model::Service::App::IsOpened() || !Core::NetTime::IsOpened()) co_await NextFrame();
    co_await SceneServices::LoadContent();
    // The indicator stays up: the developer reads the log.
    if (!Asset::GetDetailErrorLog().empty()) co_return;
    SimpleIndicatorView::Hide(false);
    // Declining the download leaves this waiting; the reload button replaces it.
    Pending<bool> done;
    ResourceDownloadPop::Show(done.Callback(), {});
    co_await done;
    // The old pictures stay listed until the download is through. After an early return on a
    // logged error, Set therefore works with the previous list, or with an empty one on the first
    // load.
    sprites.Clear();
    for (int slot = 0; slot < SlotCount; ++slot) {
        // The codes have to be consecutive: slot 0 reads UI_TEST_0001 itself and slot 5 the code
        // five above it.
        sprites.Add(Config::GetCdnSprite(Model::Domain::Code::ConfigCode::UI_TEST_0001 + slot));
    }
}

void ResourceMultipleTest::Set() {
    int shown = 0;
    for (int slot = 0; slot < cdnSprites.Count(); ++slot) {
        rectTransforms[slot]->SetSizeDelta(Engine::Vector2(x, y) * scale);
        const Ref<CdnSpriteComponent::CdnSprite> sprite = slot < sprites.Count() ? sprites[slot] : nullptr;
        // A slot without a picture is switched off as well as hidden, so it adds nothing to the
        // height below.
        if (!sprite) {
            rectTransforms[slot]->GetNode()->SetActive(false);
            actives[slot] = false;
            activeBtns[slot]->SetIsOn(false);
            continue;
        }
        if (actives[slot]) ++shown;
        CdnSpriteComponent::Option option = cdnSprites[slot]->DefaultOption();
        option.endSetNativeSize = false;
        // The switch is read when the load completes, not when it is requested, so a click made
        // during the download still decides whether the slot appears.
        option.onComplete = {this, [this, slot](bool) { rectTransforms[slot]->GetNode()->SetActive(actives[slot]); }};
        cdnSprites[slot]->Set(sprite, option);
    }
    Engine::Vector2 size = content->SizeDelta();
    // Three slots shown at y 100 and scale 1 give 3 * 100 + 50 = 350.
    size.y = static_cast<float>(shown) * (y * scale) + ContentMargin;
    content->SetSizeDelta(size);
}

}
