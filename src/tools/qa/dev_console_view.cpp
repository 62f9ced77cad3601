/*
 * Registers the console window with its ten parts, none of them marked optional, and includes the
 * full types that the class header only declares ahead.
 */
#include "tools/qa/dev_console_view.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/text.h"
#include "widgets/common/drag/draggable_view.h"
#include "widgets/common/text/dynamic_text_sizer.h"
#include "widgets/toolkit/controls/check_button.h"

namespace Program::Dev::Console {

REGISTER_COMPONENT(DevConsoleView, group, indicator, draggable, button, panel, inputField, sendButton, contentText,
                   sizer, scroll);

}
