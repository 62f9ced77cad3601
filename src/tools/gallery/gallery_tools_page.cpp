#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/text.h"
#include "runtime/format.h"
#include "tools/devpages/dev_option_view.h"
#include "tools/gallery/gallery.h"
#include "tools/qa/dev_console_view.h"

namespace Tools {

using namespace Engine;
using Program::Dev::Console::DevConsoleView;
using Program::View::Test::DevOptionView;

/// The developer windows with made-up values: the options report each change into the console's output, and the
/// console echoes what is sent.
class GalleryToolsPage : public GalleryPage {
    COMPONENT(GalleryToolsPage, GalleryPage);

    void OnCreate() override {
        using Event = DevOptionView::Event;
        options->Init(4, true, false, 0.5f, 2.5f, 1.5f);
        options->BindEvent(Event::OnValueChanged_AudioMixFilter, {this, [this](int type) {
                               Print(Format("믹스 필터 {0}", type));
                           }});
        options->BindEvent(Event::OnValueChanged_AutoPlay, {this, [this](bool on) {
                               Print(on ? "자동 플레이 켜짐" : "자동 플레이 꺼짐");
                           }});
        options->BindEvent(Event::OnValueChanged_GuideView, {this, [this](bool on) {
                               Print(on ? "판정 가이드 켜짐" : "판정 가이드 꺼짐");
                           }});
        options->BindEvent(Event::OnValueChanged_MultiplyValue, {this, [this](float value) {
                               Print(Format("배율 {0:0.00}", value));
                           }});
        options->BindEvent(Event::OnClick_CloseButton, {this, [this] { Print("닫기"); }});
        console->sendButton->OnClick().Add({this, &GalleryToolsPage::Send});
        console->inputField->OnSubmit().Add({this, [this](const std::string&) { Send(); }});
        console->contentText->SetText("> help\n자동 플레이, 판정, 배율을 바꿔 보세요.");
    }

    void Send() {
        const std::string command = console->inputField->GetText();
        if (command.empty()) return;
        Print("> " + command);
        console->inputField->SetText("");
    }

    void Print(const std::string& line) {
        console->contentText->SetText(console->contentText->GetText() + "\n" + line);
    }

    Handle<DevOptionView> options;
    Handle<DevConsoleView> console;
};

REGISTER_COMPONENT(GalleryToolsPage, options, console);

}
