/*
 * Drives the chat keyboard with a soft keyboard in the test's hands, and checks how far the page
 * lifts, how typed text is repaired and what is handed over at the end. The fixture shares its
 * fake keyboards before the app starts, loads a page with a panel on it and opens the chat over
 * them. A test then changes the text, status or covered share and either steps frames or calls
 * OnUpdate for a single look at the keyboard. Lines handed over collect in sent, where an empty
 * one means that nothing was sent.
 */
#include <gtest/gtest.h>

#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "engine/scene/node.h"
#include "features/community/model/bad_word.h"
#include "engine/scene/rect_transform.h"
#include "features/community/screens/chat_keyboard.h"
#include "foundation/screen/responsive.h"
#include "runtime/text/utf8.h"
#include "tests/support/app_test.h"
#include "tests/support/sheet_rows.h"

namespace Program::Presents::LobbyPage::CommunityChat {
namespace {

using Engine::Vector2;
using Platform::SoftKeyboard;
using Platform::SoftKeyboards;

/// A phone's keyboard that the test types on, raises and ends.
class TestKeyboard : public SoftKeyboard {
public:
    std::string Text() const override { return text; }
    void SetText(const std::string& value) override { text = value; }
    // The caret stays at the end, counted in UTF-16 units: "안녕" gives 2, though it takes six bytes
    // in UTF-8.
    Selection GetSelection() const override { return {Utf16Length(text), 0}; }
    Status GetStatus() const override { return status; }
    void Hide() override { hidden = true; }

    std::string text;
    Status status = Status::Visible;
    bool hidden = false;
};

class TestKeyboards : public SoftKeyboards {
public:
    Kind GetKind() const override { return kind; }
    Ref<SoftKeyboard> Open(const std::string& text, const Options&) override {
        ++opened;
        // Each opening makes a fresh keyboard, visible and not hidden. A test has to go through
        // current again after a second Open, since an older reference is no longer the one in use.
        current = MakeRef<TestKeyboard>();
        current->text = text;
        return current;
    }
    std::optional<float> CoveredHeightShare() const override {
        // No value means that the height cannot be measured, which differs from 0, a keyboard that
        // is down. A hidden keyboard covers nothing, whatever share says.
        if (!measurable) return std::nullopt;
        return current && !current->hidden ? share : 0.0f;
    }

    Kind kind = Kind::Android;
    Ref<TestKeyboard> current;
    float share = 0;
    bool measurable = true;
    int opened = 0;
};

class ChatKeyboardTest : public AppTest {
protected:
    ChatKeyboardTest() { SoftKeyboards::SetShared(keyboards); }
    ~ChatKeyboardTest() override {
        // The emoji table is closed before the row store that it was opened on.
        Model::Service::Content::Emoji::Close();
        MVC::Model<int64_t, Model::Domain::Asset::EmojiData>::Close();
        SoftKeyboards::SetShared(nullptr);
    }

    void SetUp() override {
        Start();
        Testing::SheetRows::SetConfigRows({{Model::Domain::Code::ConfigCode::MAX_CHAT_MESSAGE_LENGTH, 100}});
        if (!Model::Service::Content::Config::IsOpened()) Model::Service::Content::Config::Open();
        // The picker's emoji, which typed lines may not carry.
        Testing::SheetRows::OpenStore<Model::Domain::Asset::EmojiData>(
            {Testing::SheetRows::Coded<Model::Domain::Asset::EmojiData>(1, [](auto& row) { row.emoji = "😀"; })});
        Model::Service::Content::Emoji::Open();
        page = Load(R"(<Node name="page" stretch="all"/>)", PageRoot());
        panel = Load(R"(<Node name="panel" size="600 100" active="false"/>)", page);
        // From a start at 0, the page's y position is the lift itself, which the tests compare
        // directly.
        page->Placement().SetAnchoredPosition({0, 0});
    }

    void Open(float bottomOffset = 200) {
        chat->Open(panel, bottomOffset, page->GetTransform(), [this](std::string text) {
            sent.Add(text);
            // Close is told whether the line was sent. An empty text closes with false, and that
            // is what keeps the unsent words for the next opening.
            chat->Close(!text.empty());
        });
    }
    Vector2 At() const { return page->Placement().AnchoredPosition(); }
    static float CanvasHeight() {
        return Extension::Lumo3D::Responsive::GetAreaRectByMode(Extension::Lumo3D::Responsive::AreaMode::Canvas).height;
    }

    Ref<TestKeyboards> keyboards = MakeRef<TestKeyboards>();
    Ref<ChatKeyboard> chat = MakeRef<ChatKeyboard>();
    Handle<Engine::Node> page;
    Handle<Engine::Node> panel;
    List<std::string> sent;
};

TEST_F(ChatKeyboardTest, ThePageLiftsOnceTheKeyboardIsUpAndSnapsBackOnDone) {
    Open(200);
    Open(200);
    EXPECT_EQ(keyboards->opened, 1) << "a second opening while the first lifts does nothing";
    EXPECT_FALSE(panel->IsActiveSelf()) << "a phone types on its keyboard, not in the page's panel";
    StepSeconds(1);
    EXPECT_TRUE(chat->IsOpened());
    EXPECT_EQ(At(), Vector2(0, 0)) << "the page waits for the keyboard to come up";

    keyboards->share = 0.4f;
    Step(3);
    // The lift is the covered height less the bottom offset: on a canvas 1000 high, 0.4 covers
    // 400, and the offset of 200 leaves the page 200 up.
    const float end = 0.4f * CanvasHeight() - 200;
    EXPECT_GT(At().y, 0);
    EXPECT_LT(At().y, end) << "the lift takes a moment";
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(At().y, end);

    keyboards->current->text = "안녕";
    keyboards->current->status = SoftKeyboard::Status::Done;
    // Called by hand, so the Done status is noticed without a frame going by.
    chat->OnUpdate();
    EXPECT_EQ(sent, (List<std::string>{"안녕"}));
    EXPECT_TRUE(keyboards->current->hidden);
    Step();
    EXPECT_EQ(At(), Vector2(0, 0)) << "a close puts the page back at once";
    EXPECT_FALSE(chat->IsOpened());
    EXPECT_EQ(chat->KeptText(), "") << "a sent line is not kept";
}

TEST_F(ChatKeyboardTest, ACancelledLineIsKeptAndEmojiAndExcessAreRepairedEachFrame) {
    Open();
    keyboards->current->text = "반가워요😀";
    // One look at the keyboard reads its text, takes out what the emoji table knows and writes the
    // rest back into the keyboard.
    chat->OnUpdate();
    EXPECT_EQ(keyboards->current->text, "반가워요");
    keyboards->current->text = std::string(130, 'a');
    chat->OnUpdate();
    EXPECT_EQ(keyboards->current->text, std::string(100, 'a')) << "the configured longest line";
    keyboards->current->text = "다음에";
    keyboards->current->status = SoftKeyboard::Status::Canceled;
    // On a cancel the callback gets an empty text instead of the typed words, which stay with the
    // chat as KeptText.
    chat->OnUpdate();
    EXPECT_EQ(sent, (List<std::string>{""}));
    EXPECT_EQ(chat->KeptText(), "다음에");
    Step();
    Open();
    EXPECT_EQ(keyboards->current->text, "다음에") << "the next opening starts with the unsent line";
}

TEST_F(ChatKeyboardTest, AKeyboardThatGoesDownByItselfLowersThePage) {
    keyboards->measurable = false;
    Open(100);
    // With no height to wait for, one frame is enough to count as opened, unlike the measured
    // keyboard, which has to come up first.
    Step();
    EXPECT_TRUE(chat->IsOpened());
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(At().y, 0.4f * CanvasHeight() - 100) << "a keyboard that cannot be measured covers 0.4";

    keyboards->measurable = true;
    // A small remaining share already counts as a keyboard gone down, even though its status still
    // says Visible.
    keyboards->share = 0.05f;
    Step(3);
    EXPECT_GT(At().y, 0) << "the page goes down over a moment";
    StepSeconds(0.3f);
    EXPECT_EQ(At(), Vector2(0, 0));
    EXPECT_FALSE(chat->IsOpened());
    keyboards->current->status = SoftKeyboard::Status::LostFocus;
    // The page is down already, but the end of the keyboard is still told once, with an empty
    // line.
    chat->OnUpdate();
    EXPECT_EQ(sent, (List<std::string>{""}));
}

TEST_F(ChatKeyboardTest, WithoutASoftKeyboardThePanelShowsAndNothingLifts) {
    // Chosen before Open, which decides between the keyboard and the panel.
    keyboards->kind = SoftKeyboards::Kind::None;
    Open();
    EXPECT_EQ(chat->Platform(), ChatKeyboard::PlatformType::EditorOrStandalone);
    EXPECT_TRUE(panel->IsActiveSelf());
    EXPECT_EQ(keyboards->opened, 0);
    StepSeconds(0.5f);
    EXPECT_EQ(At(), Vector2(0, 0));
    chat->Close(false);
    EXPECT_FALSE(panel->IsActiveSelf());
}

}
}
