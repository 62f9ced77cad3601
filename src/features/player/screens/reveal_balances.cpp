#include "features/player/screens/reveal_balances.h"

#include <array>

namespace Program::Presents::PopupController {

using namespace View::Content::ObtainingItem;

namespace {

constexpr std::array<CurrencyType, 5> Currencies{CurrencyType::Gold, CurrencyType::Cash, CurrencyType::FashionCoupon,
                                                 CurrencyType::Ticket, CurrencyType::RankTicket};

/// The balances as they will stand once this item and everything before it have been shown, counted backwards from
/// the balances after it.
using Running = std::array<int64_t, Currencies.size()>;

int64_t& At(Running& running, CurrencyType type) { return running[static_cast<size_t>(type)]; }

/// Each line of a balance that the item shows: its currency, what it adds, and its start and end.
using Line = std::function<void(CurrencyType type, int32_t amount, int32_t& start, int32_t& end)>;

/// From the last line shown to the first, so that each line ends where the next one starts.
void EachLineBackwards(const ShowItem& item, const Line& line) {
    if (const Ref<CurrencyParam> currency = item.paramBase.As<CurrencyParam>(); currency && currency->currencyParam) {
        TargetCurrencyParam& target = *currency->currencyParam;
        line(target.currencyType, target.amount, target.start, target.end);
    } else if (const Ref<CellParam> cell = item.paramBase.As<CellParam>(); cell && cell->replaceGoldAmount > 0) {
        line(CurrencyType::Gold, cell->replaceGoldAmount, cell->replaceStart, cell->replaceEnd);
    } else if (const Ref<ClothesParam> clothes = item.paramBase.As<ClothesParam>();
               clothes && clothes->replaceCouponAmount > 0) {
        line(CurrencyType::FashionCoupon, clothes->replaceCouponAmount, clothes->replaceCouponStart,
             clothes->replaceCouponEnd);
    } else {
        const ShowItems* contents = nullptr;
        if (const Ref<ParcelBoxParam> box = item.paramBase.As<ParcelBoxParam>()) contents = &box->ShowItems;
        if (const Ref<PackageParam> package = item.paramBase.As<PackageParam>()) contents = &package->ShowItems;
        if (!contents) return;
        for (int index = contents->Count() - 1; index >= 0; --index) {
            if ((*contents)[index]) EachLineBackwards(*(*contents)[index], line);
        }
    }
}

}

int64_t RevealBalances::Brings(const ShowItem& item, CurrencyType type) {
    int64_t sum = 0;
    EachLineBackwards(item, [&sum, type](CurrencyType lineType, int32_t amount, int32_t&, int32_t&) {
        if (lineType == type) sum += amount;
    });
    return sum;
}

void RevealBalances::Recount(const Ref<ShowItem>& shown, const List<const ShowItems*>& waiting,
                             const Balance& balance) {
    if (!shown || !balance) return;
    Running running{};
    for (const CurrencyType type : Currencies) {
        int64_t after = balance(type);
        for (const ShowItems* queue : waiting) {
            if (!queue) continue;
            for (const Ref<ShowItem>& item : *queue) {
                if (item) after -= Brings(*item, type);
            }
        }
        At(running, type) = after;
    }
    EachLineBackwards(*shown, [&running](CurrencyType type, int32_t amount, int32_t& start, int32_t& end) {
        if (type == CurrencyType::None) return;
        end = static_cast<int32_t>(At(running, type));
        start = end - amount;
        At(running, type) = start;
    });
}

}
