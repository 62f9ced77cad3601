#pragma once

#include "content/cdn/cdn_object.h"
#include "content/domain/type/item_types.h"
#include "features/lobby/screens/popups/list_view_message.h"
#include "features/player/model/obtaining_item.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"
#include "runtime/time/date_time.h"
#include "view/overlays/simple_indicator_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Button;
class Image;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::Model::Service::Content {
class Message;
}

namespace Program::Presents::PopupController {

struct MessengerPopViewData : BasePopViewData {
    bool messageTab = true;
    bool itemTabNewIcon = false;
    View::UILocale::Data localeName{std::string()};
    View::UILocale::Data localeMessageTab{std::string()};
    View::UILocale::Data localeItemTab{std::string()};
    View::UILocale::Data localeTakeAll{std::string()};
    View::UILocale::Data localeLimitWarning{std::string()};
    View::UILocale::Data localeEmptyMessage{std::string()};
    View::UILocale::Data localeEmptyItem{std::string()};
    Ref<ListViewMessageDatas> datas = MakeRef<ListViewMessageDatas>();

    void Close() override;
};

/// The mailbox drawn as a phone's messenger: a status bar, two tabs, the rows and Take All.
class MessengerPopView : public GenericBasePopView<MessengerPopViewData> {
    COMPONENT(MessengerPopView, GenericBasePopView<MessengerPopViewData>);

public:
    enum class Event { ClickButtonCancel, ClickButtonMessageTab, ClickButtonItemTab, ClickButtonTakeAll, ClickButtonTake, Expired };

    static constexpr float CheckDelay = 1;

    void OnCreate() override;
    void SetOnShowTask(Ref<BasePopViewData> data) override;
    void OnFrame() override;

    const Handle<ListViewMessage>& ListView() const { return listView; }
    /// The battery text of a level from 0 to 1; an unknown (negative) level reads as full.
    static std::string BatteryText(float level);

private:
    void CheckStatus();

    Handle<Engine::Button> buttonClose;
    Handle<View::UILocale> localeName;
    Handle<View::UILocale> localeTime;
    Handle<View::UILocale> localeBattery;
    Handle<Engine::Node> imageWifi;
    Handle<Engine::Node> imageLTE;
    Handle<Engine::Image> imageBatteryGuage;
    Handle<Engine::Button> buttonMessageTab;
    Handle<Engine::Node> imageMessageHighlight;
    Handle<View::UILocale> localeMessageTab;
    Handle<Engine::Button> buttonItemTab;
    Handle<Engine::Node> imageItemHighlight;
    Handle<View::UILocale> localeItemTab;
    Handle<Engine::Node> imageItemTabNew;
    Handle<Engine::Button> buttonTakeAll;
    Handle<View::UILocale> localeTakeAll;
    Handle<Engine::Node> imageTakeAllCover;
    Handle<View::UILocale> localeLimitWarning;
    Handle<ListViewMessage> listView;
    Handle<Engine::Node> topShadowLine;
    Handle<Engine::Node> panelEmpty;
    Handle<View::UILocale> localeEmpty;

    float checkElapsed = CheckDelay;
    int networkReachability = -1;
    float batteryLevel = std::numeric_limits<float>::lowest();
};

/// The presenter of the mailbox. The lobby keeps it from its start-up to its popup clearing.
class MessengerPopInstance : public GenericBasePop<MessengerPopView, MessengerPopViewData> {
public:
    bool Show() override;
    using BasePop::Show;

    bool MessageTab() const { return messageTab; }
    const List<Ref<Model::Service::Content::Message>>& Messages() const { return messages; }
    /// The message tab lists currencies, the present tab everything else; the order is by expiry, item, subject and
    /// quantity.
    static bool Less(const Ref<Model::Service::Content::Message>& a, const Ref<Model::Service::Content::Message>& b);
    static bool IsItemTabNewIcon();

    void OnTabChange(bool tab);
    void Take(int64_t instanceId);
    void TakeAll();
    void Expired();

protected:
    std::string TemplatePath() const override { return "lobby/popup/messenger_pop_view"; }
    bool CreatePop() override;
    void DestroyPop() override;

private:
    void OnRefreshTabChanged();
    void RefreshMessageDatas();
    void Sort();
    Ref<ListViewMessageItemViewData> Convert(const Model::Service::Content::Message& message) const;
    void SetMessageOld();
    void Redraw();
    void RemoveTakenRows();
    void RemoveRows(List<int> indices);
    void RevealPresent(const Ref<Model::Service::Content::ObtainingItem::ObtainTransaction>& transaction);
    void RefreshAfterReveal();
    void RemoveAllRows();
    void RefreshAfterTakeAll();

    bool messageTab = true;
    View::SimpleIndicatorView::Helper indicator;
    List<Ref<Model::Service::Content::Message>> messages;
    List<int32_t> dataIndices;
};

class MessengerPop : public StaticPop<MessengerPopInstance> {
public:
    /// Whether any listed message is still new; false before the lobby has made the mailbox.
    static bool IsLobbyMessengerNewIcon();
    /// Lists the messages again and tells the lobby's mark, when the mailbox exists.
    static void RefreshMessagesForLobbyNewIcon();
};

}
