/*
 * Spreads an ExceptDialog's fields over SystemPop::Show and returns its answer; the except host
 * takes a negative one as not shown and logs instead.
 */
#include "app/except_dialogs.h"

#include "popup/system/system_pop.h"

namespace Program {

using namespace Presents::PopupController;

int64_t ShowExceptDialog(const Core::ExceptDialog& dialog) {
    return SystemPop::Show(dialog.title, dialog.message, dialog.style, /*autoHide=*/true, SystemPopIconType::Default,
                           dialog.yesCaption, dialog.noCaption, nullptr, nullptr, dialog.onResult, dialog.extraMessage);
}

}
