#pragma once

#include <optional>
#include <span>
#include <string>

#include "content/pipeline/asset.h"
#include "content/pipeline/sheet_kind.h"
#include "runtime/time/clock.h"

class JobGroup;

namespace Engine {
class FrameSlice;
}

namespace Program::Model::Service::Implement {

/// One content service in the order of opening. The application gives the table, so that the content layer knows no
/// feature. `open` may be empty for a service that is still to come.
struct ServiceOpening {
    /// For the log, when its open throws.
    const char* name;
    void (*open)();
};

/// Turns the listed sheets into row stores: every hash file, then every sheet (from the device when its version is
/// unchanged), each checked against its hash, decrypted and parsed. Then it opens the content services in their order.
class ContentsManager : public Core::InternalSingleton<ContentsManager> {
public:
    /// A sheet or its hash that failed every attempt.
    class SheetNotFoundException : public Exception {
    public:
        SheetNotFoundException(std::string sheetNameLower, std::string task);
        const std::string& SheetNameLower() const { return sheetNameLower; }

    private:
        std::string sheetNameLower;
    };

    /// Reports through the handle and never throws.
    static Task OpenSheetTask(Ref<SubTaskHandle> handle, Asset::SheetMap sheets);
    /// With the key of this build's release target. Throws on text that is not Base64 or does not decrypt.
    static std::string DecryptSheetString(std::string_view content);
    /// The key that DecryptSheetString uses now.
    static std::string SheetKey();
    /// Files the rows as the texts of `tag`, if that is the language of the open Locale; otherwise drops them.
    static void DoParseLocale(const std::string& tag, const SheetRows& rows);

    /// How long, by Clock, the stores of the checked sheets and the services that open one after another may take of
    /// a frame together. Once the slice is spent, the rest waits for the next frame: a service that spent it completes
    /// there, so that the loading bar moves and no frame runs long.
    static constexpr TimeSpan ServiceSlice = TimeSpan(8 * TimeSpan::TicksPerMillisecond);

    static void SetServiceOpenings(std::span<const ServiceOpening> openings);
    static void SetPostServiceOpenings(std::span<const ServiceOpening> openings);
    static int ServiceCount() { return static_cast<int>(serviceOpenings.size()); }
    /// Each opens one service when stepped, and reports through the handle. Run one after another, they share a
    /// slice of the frame (ServiceSlice).
    static List<Task> OpenServiceTasks(Ref<SubTaskHandle> handle);
    static List<Task> OpenPostServiceTasks(Ref<SubTaskHandle> handle);

    /// The first task of the services: the server clock's offset from UTC.
    static void ApplyTimeOffset();
    /// Throws Asset::ClientUpdatedException when this build is older than the channel allows.
    static void CheckClientVersion();

    /// The device's copy of a sheet, as the registry names it.
    static std::string SheetFilename(const SheetKind& kind);

private:
    void OpenSingleton() override;
    void CloseSingleton() override;

    Task OpenHashTask(Ref<SubTaskHandle> handle);
    Task OpenSheetsPass(Ref<SubTaskHandle> handle);
    struct SheetDigest;
    /// Starts checking a finished load on a worker, as one of `checks`; one that is refused at once is done already.
    std::shared_ptr<SheetDigest> DigestSheet(const SheetKind& kind,
                                             const Ref<Extension::Lumo3D::Cdn::WWWFile::Handle>& load,
                                             JobGroup& checks);
    /// Once the worker is done: refuses the sheet, or keeps a download of it and opens its store.
    void VerifySheet(const SheetKind& kind, int index, const Asset::Sheet& sheet,
                     const Ref<Extension::Lumo3D::Cdn::WWWFile::Handle>& load, const SheetDigest& digest,
                     const Ref<SubTaskHandle>& handle);
    void RetryOrException(const std::string& message, int index, const std::string& filename,
                          const std::string& sheetNameLower, const Ref<SubTaskHandle>& handle);
    static void RemoveSheetFile(const std::string& filename);
    static void ParseJson(const SheetKind& kind, const Asset::Sheet& sheet, const std::string& filename,
                          const SheetDigest& digest);
    static List<Task> OpenTasks(std::span<const ServiceOpening> openings, const Ref<SubTaskHandle>& handle, bool post);
    static Task OpenService(ServiceOpening opening, Ref<SubTaskHandle> handle, bool post);

    Asset::SheetMap sheets;
    OrderedMap<std::string, std::string> hashes;
    List<int> infoIndexes;
    List<int> retryInfoIndexes;
    bool isLastTry = false;

    static inline std::span<const ServiceOpening> serviceOpenings;
    static inline std::span<const ServiceOpening> postServiceOpenings;
    /// What the stores and the services have taken of this frame (ServiceSlice).
    static Engine::FrameSlice slice;
};

}
