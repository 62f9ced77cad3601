#pragma once

#include "content/cdn/cdn_object.h"
#include "content/domain/type/cell_types.h"
#include "content/domain/type/item_types.h"
#include "view/text/ui_locale.h"

namespace Program::View::Content::ObtainingItem {

using CdnSpriteRef = Ref<Model::Service::Content::CdnHelper::CdnSprite>;

/// The five currencies, in the order of the top bar's effects.
enum class CurrencyType { None = -1, Gold, Cash, FashionCoupon, Ticket, RankTicket };

/// What a reveal panel is given; each kind of reveal has its own record. Dropping a shown item closes its record.
class ParamBase : public Object {
public:
    virtual void Close() {}
};

/// Which panel shows an item; also the index of the panel among a reveal's panels.
enum class ShowType { Cell, Clothes, ParcelBox, Package, SimplePackage, Currency };
static constexpr int ShowTypeCount = 6;

/// One thing to reveal.
struct ShowItem : Object {
    ShowType showType = ShowType::Currency;
    Ref<ParamBase> paramBase;

    void Close() {
        if (paramBase) paramBase->Close();
        paramBase = nullptr;
    }
};
using ShowItems = List<Ref<ShowItem>>;

/// A cell as its sticker shows it during a reveal: the picture, grade and family look, and the copies owned.
struct CellViewData : Object {
    int64_t code = -1;
    Model::Domain::Type::CellGradeType grade = Model::Domain::Type::CellGradeType::Lv00;
    Model::Domain::Type::CellSpecialType special = Model::Domain::Type::CellSpecialType::Common;
    CdnSpriteRef icon;
    bool owned = false;
    bool isNew = false;
    bool isMaxLevel = false;
    int32_t level = 1;
    int32_t count = 0;
    /// The copies the next level needs.
    int32_t material = 0;
    /// The owned-count line: the count and the copies the next level needs, or the line of a cell at its top level.
    UILocale::Data hasData = UILocale::Data::Empty();
};

// Every start, end and amount triple below is a balance or count before the grant, after it, and the grant.

struct CellParam : ParamBase {
    Ref<CellViewData> stickerData;
    UILocale::Data localeName{std::string()};
    UILocale::Data localeReplace = UILocale::Data::Empty();
    bool onlyBonus = false;
    bool replacedBonus = false;
    int32_t replaceBonusCount = 0;
    int32_t replaceGoldAmount = 0;
    int32_t replaceStart = 0;
    int32_t replaceEnd = 0;
    int32_t amount = 0;
    int32_t start = 0;
    int32_t end = 0;
};

struct ClothesParam : ParamBase {
    CdnSpriteRef cdnSprite;
    UILocale::Data localeName = UILocale::Data::Empty();
    UILocale::Data localeReplace = UILocale::Data::Empty();
    int32_t replaceCouponAmount = 0;
    int32_t replaceCouponStart = 0;
    int32_t replaceCouponEnd = 0;
};

struct TargetCurrencyParam : ParamBase {
    CurrencyType currencyType = CurrencyType::Gold;
    CdnSpriteRef cdnSprite;
    UILocale::Data localeTitle = UILocale::Data::Empty();
    int32_t start = 0;
    int32_t end = 0;
    int32_t amount = 0;
    float animLength = 1;
    bool IsBuffGoldGetUp = false;
    UILocale::Data LocaleBuffGoldGetUpTitle = UILocale::Data::Empty();
    UILocale::Data LocaleBuffGoldGetUpDesc = UILocale::Data::Empty();
};

struct CurrencyParam : ParamBase {
    Ref<TargetCurrencyParam> currencyParam = MakeRef<TargetCurrencyParam>();
};

struct PackageParam : ParamBase {
    Model::Domain::Type::PackImageType PackImageType = Model::Domain::Type::PackImageType::Type0;
    CdnSpriteRef PackSprite;
    UILocale::Data PackLocale = UILocale::Data::Empty();
    ShowItems ShowItems;
};

struct ParcelBoxParam : ParamBase {
    Model::Domain::Type::ParcelBoxType GradeType = Model::Domain::Type::ParcelBoxType::Common;
    Model::Domain::Type::PackImageType PackImageType = Model::Domain::Type::PackImageType::Type0;
    CdnSpriteRef PackSprite;
    UILocale::Data PackLocale{std::string()};
    ShowItems ShowItems;
    /// Rewards still waiting in the box.
    int32_t RemainCount = 0;
};

}
