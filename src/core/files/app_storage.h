#pragma once

#include <string>
#include <string_view>

#include "content/files/www_file.h"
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

    /// The start of the address that a download without one gets: it never answers.
    static constexpr std::string_view NoAddress = "http://unknown.invalid/";

    /// The file cache's path of a download. With a name, the file is kept as folder, name and extension in the
    /// temporary or the document folder, shared by address, with the address's query as its version; without one it
    /// is not kept. An empty address becomes one that never answers.
    static Ref<Extension::Lumo3D::Cdn::WWWFile::Path> ToPath(const std::string& url, const std::string& foldername,
                                                             const std::string& name, const std::string& ext, bool temp);
    static Ref<Extension::Lumo3D::Cdn::WWWFile::Path> ToAssetBundlePath(const std::string& url,
                                                                        const std::string& foldername,
                                                                        const std::string& filename, bool temp);
    static Ref<Extension::Lumo3D::Cdn::WWWFile::Path> ToImagePath(const std::string& url, const std::string& foldername,
                                                                  const std::string& filename, bool temp);
    static Ref<Extension::Lumo3D::Cdn::WWWFile::Path> ToVideoPath(const std::string& url, const std::string& foldername,
                                                                  const std::string& filename, bool temp);
    static Ref<Extension::Lumo3D::Cdn::WWWFile::Path> ToBinaryPath(const std::string& url, const std::string& foldername,
                                                                   const std::string& filename, bool temp);
    static Ref<Extension::Lumo3D::Cdn::WWWFile::Path> ToAudioPath(const std::string& url, const std::string& foldername,
                                                                  const std::string& filename, bool temp);

private:
    void OpenSingleton() override;
    void CloseSingleton() override;
};

}
