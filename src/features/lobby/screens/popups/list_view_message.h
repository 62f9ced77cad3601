#pragma once

#include "content/cdn/cdn_object.h"
#include "content/domain/type/item_types.h"
#include "runtime/time/date_time.h"
#include "view/lists/base_list_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Button;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::Presents::PopupController {

/// One message as its row shows it.
struct ListViewMessageItemViewData : View::Common::BaseCellViewData {
    int32_t dataIndex = -1;
    int64_t instanceId = -1;
    Ref<Model::Service::Content::CdnHelper::CdnSprite> cdnSprite;
    Model::Domain::Type::ItemType itemType = Model::Domain::Type::ItemType::None;
    bool unlimited = false;
    DateTime expire;
    View::UILocale::Data localeTitle{std::string()};
    View::UILocale::Data localeDesc{std::string()};
    View::UILocale::Data localeDescCount{std::string()};
    View::UILocale::Data localeTake{std::string()};
    bool useCount = false;

    void Close() { cdnSprite = nullptr; }
};

using ListViewMessageDatas = View::Common::ViewDatas<Ref<ListViewMessageItemViewData>>;

/// A row of the mailbox: icon, title, what it holds, the time left and its Take button.
class ListViewMessageItemView : public View::Common::BaseCellView {
    COMPONENT(ListViewMessageItemView, View::Common::BaseCellView);

public:
    enum class Event { ClickButtonTake };

    void Show(const Ref<ListViewMessageItemViewData>& data);
    /// Whether the row may still be taken at `now`; Take follows it.
    bool RefreshTimeRemain(DateTime now);

protected:
    void OnAwake() override;
    Ref<View::Common::CellController> OnCreateController() override;

private:
    Handle<View::Extensions::CdnSpriteComponent> icon;
    Handle<View::UILocale> localeTitle;
    Handle<View::UILocale> localeDesc;
    Handle<View::UILocale> localeDescCount;
    Handle<Engine::Node> panelText;
    Handle<View::UILocale> localeDesc2;
    Handle<View::UILocale> localeTimeRemain;
    Handle<Engine::Button> buttonTake;
    Handle<View::UILocale> localeTake;
    int64_t objectId = -1;
    bool unlimited = false;
    DateTime expire;
};

/// The recycling list of the mailbox's rows, with their removal animations.
class ListViewMessage : public View::Common::BaseListView {
    COMPONENT(ListViewMessage, View::Common::BaseListView);

public:
    enum class Event { ClickButtonTake, RemoveAnimationComplete };

    bool IsRemoveAnimating() const;
    /// Refused when there is nothing to remove, or, unless forced, while another removal runs.
    bool OnAnimationRemove(const List<int>& dataIndices, Delegate<void()> onComplete, bool force);
    bool OnAnimationRemoveAll(Delegate<void()> onComplete, bool force);
    void StopRemoveAnimation();
    void ForEachVisibleRow(const std::function<void(ListViewMessageItemView&)>& action) const;

protected:
    Ref<View::Common::ListController> OnCreateController() override;
};

/// The mailbox's rows as the list fills them; a Take is passed on to the list unless a removal is running.
class MessageRows : public View::Common::GenericListController<ListViewMessageDatas, Ref<ListViewMessageItemViewData>> {
public:
    using GenericListController::GenericListController;

protected:
    void BindCellEvents(View::Common::BaseCellView& cell, int) override;
};

}
