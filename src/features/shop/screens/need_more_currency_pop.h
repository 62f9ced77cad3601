#pragma once

#include "content/domain/type/item_types.h"
#include "popup/system/system_pop.h"

namespace Program::Presents::PopupController {

/// The answer to a price that cannot be paid. Gold, cash and tickets get a dialog whose OK leads to the shop's
/// currency tab; every other currency a short toast.
class NeedMoreCurrencyPop {
public:
    static constexpr const char* CloseKey = "needmorecurrency.close";

    /// The callback hears the dialog's answer first; a toast calls nothing.
    static void Show(Model::Domain::Type::ItemType currencyType, SystemPop::ResultDelegate resultCallback = {});
    static void Hide();
    static Model::Domain::Type::ItemType CurrencyType() { return currencyType; }
    /// Whether Show puts up a dialog, which answers its callback, rather than a toast, which does not.
    static bool AsksWithDialog(Model::Domain::Type::ItemType currencyType);
    static int64_t DialogKey() { return key; }

private:
    static void ShowDialog(Model::Domain::TextId title, SystemPop::ResultDelegate resultCallback);

    static inline Model::Domain::Type::ItemType currencyType = Model::Domain::Type::ItemType::None;
    static inline int64_t key = -1;
};

}
