#pragma once

#include <string>
#include <string_view>

#include "core/services/internal_singleton.h"

namespace Program::Core {

/// The app's three folders, which can be used at any time. While open, the service passes Storage's failures on to the
/// log.
class AppStorage : public InternalSingleton<AppStorage> {
public:
    class FolderData {
    public:
        explicit FolderData(const std::string& folder) : path(folder + "/") {}

        /// The folder followed by the pieces, with nothing between them. Names may come from downloaded sheets, so a
        /// result outside the folder throws ArgumentException.
        std::string GetFilename(const auto&... pieces) const { return Inside((std::string() += ... += pieces)); }
        /// With its closing "/".
        const std::string& ToString() const { return path; }

    private:
        std::string Inside(const std::string& relative) const;

        std::string path;
    };

    /// Downloads, caches and settings.
    static FolderData FolderDocument();
    static FolderData FolderTemp();
    /// The read-only files that are built for the game and ship with it.
    static FolderData FolderBuiltIn();

    /// Deletes the document and temporary folders with everything in them. A failure is only logged.
    static void Delete();

    // TODO(content files): ToPath and its forms for each kind of file

private:
    void OpenSingleton() override;
    void CloseSingleton() override;
};

}
