#pragma once

#include "features/cells/screens/reveal/reveal_params.h"
#include "view/base/base_view.h"

namespace Engine {
class Animator;
class Image;
class Text;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Common {
class BalanceCounter;
}

namespace Program::View::Content::ObtainingItem {

/// A balance that counts up from its value before a reward to the value after, with a pulse at each change.
class CurrencyFrameView : public BaseView {
    COMPONENT(CurrencyFrameView, BaseView);

public:
    static constexpr float CountTime = 0.35f;

    void OnCreate() override;
    void SetView(int32_t start, int32_t end);
    /// A title or icon that the view lacks is skipped.
    void SetView(const UILocale::Data& locale, const CdnSpriteRef& sprite, int32_t start, int32_t end);
    void SetCount(int32_t count);
    /// The balance that the number is, for a frame that shows whichever it is given.
    void SetCurrency(CurrencyType type);
    void Play();
    void Skip();
    bool IsPlaying() const { return static_cast<bool>(direct); }
    void OnDestroy() override;

private:
    Task CountUp();
    void Stop();

    Handle<Engine::Animator> anim;
    Handle<UILocale> titleLocale;
    Handle<Extensions::CdnSpriteComponent> currency;
    Handle<Engine::Text> text;
    Handle<Common::BalanceCounter> counter;
    /// The title until a reveal gives one: the id of the balance's name, or none.
    int64_t defaultTitle = 0;
    int32_t start = 0;
    int32_t end = 0;
    TaskHandle direct;
};

/// The line under a reward that the player had already: what it turned into, and the balance of that currency.
class CellReplaceCurrencyView : public BaseView {
    COMPONENT(CellReplaceCurrencyView, BaseView);

public:
    void SetView(const UILocale::Data& replaceData, int32_t start, int32_t end);
    void Play();
    void Skip();
    bool IsPlaying() const { return static_cast<bool>(direct); }
    void OnDestroy() override;

private:
    Task PlayTask();
    void Stop();

    Handle<Engine::Animator> anim;
    Handle<CurrencyFrameView> frameView;
    Handle<UILocale> locale;
    TaskHandle direct;
};

/// The line of a cell given as bonus cells: the bonus cell in the grade's colour and how many came.
class CellReplaceBonusView : public BaseView {
    COMPONENT(CellReplaceBonusView, BaseView);

public:
    void SetView(bool onlyBonus, Model::Domain::Type::CellGradeType gradeType, int32_t replaceCount,
                 const UILocale::Data& locale);
    void Play();
    void Skip();

private:
    Handle<Engine::Animator> anim;
    Handle<Engine::Node> contents;
    /// The line for a copy turned into bonus cells, and the one for a bonus cell without a count.
    List<Handle<Engine::Node>> labelObjs;
    Handle<Engine::Node> sizer;
    Handle<Engine::Image> image;
    Handle<UILocale> text;
    List<Color> gradeColors;
};

}
