/*
 * Declares the popup that shows a club notice and the one that composes it, each as a view data
 * class, a view, an instance and a holder. Callers use the holder's static Show, which opens an
 * instance if needed; the instance fills the data and binds the view's events, and the view draws
 * from the data. The composer's cool time is a static of its instance, so the view's countdown and
 * the check on sending share one rule.
 */
#pragma once

#include "features/community/screens/popups/community_base_pop.h"
#include "runtime/time/date_time.h"
#include "runtime/time/time_span.h"

namespace Engine {
class Button;
class InputField;
class Text;
}

namespace Program::View {
class UILocale;
}

namespace Program::View::Pop::Content::Community {

class CommunityNotiPopViewData : public CommunityPopViewData {
public:
    std::string NotiMessage;

    // Empties the text on closing, so an old notice does not linger in the data.
    void Close() override { NotiMessage.clear(); }
};

/// The club's notice, read.
class CommunityNotiPopView : public CommunityPopView<CommunityNotiPopViewData> {
    COMPONENT(CommunityNotiPopView, CommunityPopView<CommunityNotiPopViewData>);

public:
    enum class Event { onClick_Confirm };

    void OnCreate() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;

private:
    Handle<Engine::Text> notiMsgText;
    Handle<Engine::Button> buttonConfirm;
};

class CommunitySendNotiPopViewData : public CommunityPopViewData {
public:
    int32_t minNoticeLength = 1;
    int32_t maxNoticeLength = 200;
};

/// The notice composer of a club's master or vice master; after a notice, the send button counts down its cool time.
class CommunitySendNotiPopView : public CommunityPopView<CommunitySendNotiPopViewData> {
    COMPONENT(CommunitySendNotiPopView, CommunityPopView<CommunitySendNotiPopViewData>);

public:
    enum class Event { onClick_Send, onValueChanged_Message, onEndEdit_Message };

    std::string Message() const;
    void SetMessage(const std::string& value);
    // Stores the send time, then refreshes. The overload without an argument reuses the stored
    // time, which is what the per-frame countdown calls.
    void RefreshSendButton(DateTime lastSendTime);
    void RefreshSendButton();
    // The state as of the last refresh, not worked out anew on the call.
    bool SendEnable() const { return sendEnable; }

    void OnCreate() override;
    void OnFrame() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;

private:
    Handle<Engine::InputField> notiInputField;
    Handle<Engine::Button> sendButton;
    Handle<UILocale> localeSend;
    // Active while the cool time runs, hidden once sending is allowed.
    Handle<Engine::Node> sendButtonCover;
    DateTime lastSendTime;
    // Seconds gathered since the last countdown redraw; it grows only while sendEnable is false.
    float elapsed = 0;
    // Starts true, so OnFrame stays idle until a refresh finds a cool time still running.
    bool sendEnable = true;
};

}

namespace Program::Presents::PopupController::Community {

class CommunityNotiPopInstance
    : public CommunityBasePopInstance<View::Pop::Content::Community::CommunityNotiPopView,
                                      View::Pop::Content::Community::CommunityNotiPopViewData> {
protected:
    std::string TemplatePath() const override { return "community/popup/community_noti_pop_view"; }
    bool CreatePop() override;
};

class CommunityNotiPop : public CommunityBasePop<CommunityNotiPopInstance> {
public:
    /// Opens the holder when needed.
    static void Show(const std::string& notiMessage);
};

class CommunitySendNotiPopInstance
    : public CommunityBasePopInstance<View::Pop::Content::Community::CommunitySendNotiPopView,
                                      View::Pop::Content::Community::CommunitySendNotiPopViewData> {
public:
    bool Show() override;
    // Filled in CreatePop and cleared in DestroyPop, so the title is there only while the popup
    // exists.
    std::string MessageBoxTitle() const override { return msgBoxTitle; }

    /// The cool time after a notice; none when the key is missing.
    static TimeSpan CoolTime();
    /// The composer's text once editing ends: trimmed, bad words masked, cut to its limit.
    static std::string FinishMessage(const std::string& text, int32_t maxLength);

protected:
    std::string TemplatePath() const override { return "community/popup/community_send_noti_pop_view"; }
    bool CreatePop() override;
    void DestroyPop() override;

private:
    void OnSend();
    // Runs on each change of the text and strips emoji and excess length; OnEndEdit does the full
    // cleaning through FinishMessage.
    void OnValueChanged(const std::string& text);
    void OnEndEdit(const std::string& text);

    std::string msgBoxTitle;
    bool sending = false;
};

class CommunitySendNotiPop : public CommunityBasePop<CommunitySendNotiPopInstance> {
public:
    /// Opens the holder when needed.
    static void Show();
};

}
