#pragma once

#include <string>

#include "runtime/list.h"

namespace Program::Core::Util {

/// The desktop's own file dialog, for picking a chart, sound or picture from a developer run. Main thread only.
class WindowsDialog {
public:
    enum class Filter { all = 0, txt = 1, png = 2, jpg = 3, seq = 4, mfx = 5 };
    enum class WindowStyle { Open = 1, Save = 2 };

    /// The chosen path, or "" when the player cancelled. Throws when the system has no file dialog to show.
    static std::string Show(WindowStyle wndStyle, const List<Filter>& filters, const std::string& defaultFolder,
                            const std::string& defaultFileName);

    /// For each filter its name, a NUL, its pattern and another NUL: "PNG (*.png)\0*.png\0".
    static std::string GetFilterString(const List<Filter>& filters);
};

}
