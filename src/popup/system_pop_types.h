/*
 * Closed sets of choices for a popup: its buttons, icon and answer.
 */
#pragma once

namespace Program::Presents::PopupController {

enum class SystemPopBtnStyle { Ok, OkCancel, YesNo, YesNoCancel, NoYes, NoYesCancel };

enum class SystemPopIconType { Default, Clothes, Money };

enum class SystemPopResult { Yes, No, Cancel };

}
