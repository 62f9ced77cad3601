#pragma once

#include "content/cdn/cdn_object.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"
#include "view/text/ui_locale.h"

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::Presents::PopupController {

using CdnSpriteRef = Ref<Model::Service::Content::CdnHelper::CdnSprite>;

/// The story mode's panel: the newest chapter's picture, its number and a line about the mode.
class IngameStoryModeView : public View::BaseView {
    COMPONENT(IngameStoryModeView, View::BaseView);

public:
    struct Data {
        CdnSpriteRef bg;
        CdnSpriteRef thumbnail;
        int64_t chapterCode = 0;
        View::UILocale::Data desc;
        bool visibleNew = false;
    };

    void Set(const Data& data);

private:
    Handle<View::Extensions::CdnSpriteComponent> bg;
    Handle<View::Extensions::CdnSpriteComponent> thumbnail;
    Handle<View::UILocale> chapterCode;
    Handle<View::UILocale> desc;
    Handle<Engine::Node> newMark;
};

/// The streaming mode's panel: a cell and the featured song.
class IngameRaduvModeView : public View::BaseView {
    COMPONENT(IngameRaduvModeView, View::BaseView);

public:
    struct Data {
        CdnSpriteRef bg;
        CdnSpriteRef cell;
        View::UILocale::Data musicName{std::string()};
        View::UILocale::Data artistName{std::string()};
    };

    void Set(const Data& data);

private:
    Handle<View::Extensions::CdnSpriteComponent> bg;
    Handle<View::Extensions::CdnSpriteComponent> cell;
    Handle<View::UILocale> musicName;
    Handle<View::UILocale> artistName;
};

/// The concert mode's panel.
class IngameRadadudirModeView : public View::BaseView {
    COMPONENT(IngameRadadudirModeView, View::BaseView);

public:
    struct Data {
        CdnSpriteRef bg;
        CdnSpriteRef cell;
    };

    void Set(const Data& data);

private:
    Handle<View::Extensions::CdnSpriteComponent> bg;
    Handle<View::Extensions::CdnSpriteComponent> cell;
};

struct IngameModeSelectPopViewData : BasePopViewData {
    std::optional<IngameStoryModeView::Data> storyData;
    std::optional<IngameRaduvModeView::Data> raduvData;
    std::optional<IngameRadadudirModeView::Data> radadudirData;
};

/// The three play modes side by side. It judges nothing: a touch only reports the mode.
class IngameModeSelectPopView : public GenericBasePopView<IngameModeSelectPopViewData> {
    COMPONENT(IngameModeSelectPopView, GenericBasePopView<IngameModeSelectPopViewData>);

public:
    enum class Event { onClick_Story, onClick_Raduv, onClick_Radadudir };

    void OnCreate() override;
    /// A panel given no data keeps what it shows.
    void SetOnShowTask(Ref<BasePopViewData> data) override;

private:
    Handle<IngameStoryModeView> storyView;
    Handle<IngameRaduvModeView> raduvView;
    Handle<IngameRadadudirModeView> radadudirView;
    Handle<Engine::Button> storyButton;
    Handle<Engine::Button> raduvButton;
    Handle<Engine::Button> radadudirButton;
};

/// The choice of play mode that the home tab's start button offers. The mode data are made with the view, the story
/// card's again at each showing; the popup stays up after a choice, and the caller hides it.
class IngameModeSelectPopInstance : public GenericBasePop<IngameModeSelectPopView, IngameModeSelectPopViewData> {
public:
    enum class ModeType { None, Story, Raduv, Radadudir };
    using Callback = Delegate<void(ModeType)>;

    static constexpr int64_t StoryBg = 30000001, StoryLocale = 30000002, StreamingBg = 30000003,
                             StreamingCell = 30000004, StreamingNewMusic = 30000005, RadadudirBg = 30001001,
                             RadadudirCell = 30001002;

    /// The last chapter that the player may enter (chapter 1 before the server has told), with the new mark when it is
    /// the newest chapter.
    static IngameStoryModeView::Data MakeStoryData();
    static IngameRaduvModeView::Data MakeRaduvData();
    static IngameRadadudirModeView::Data MakeRadadudirData();

    void Show(Callback value);
    using BasePop::Show;
    void Hide() override;

protected:
    std::string TemplatePath() const override { return "lobby/ingame_mode_select_pop_view"; }
    bool CreatePop() override;

private:
    void Choose(ModeType mode);

    Callback callback;
};

class IngameModeSelectPop : public DynamicPop<IngameModeSelectPopInstance> {
public:
    using ModeType = IngameModeSelectPopInstance::ModeType;

    static void Show(IngameModeSelectPopInstance::Callback callback);
};

}
