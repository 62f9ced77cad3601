#include "content/pipeline/contents_manager.h"

#include "content/cdn/cdn_loader.h"
#include "content/domain/asset/locale_data.h"
#include "content/domain/code/config_code.h"
#include "content/pipeline/file_loads.h"
#include "content/pipeline/sheet_file.h"
#include "content/services/config.h"
#include "content/services/locale.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/app/versions.h"
#include "core/data/model.h"
#include "core/files/app_storage.h"
#include "core/services/contents_singleton.h"
#include "engine/scene/frame_slice.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "foundation/text/string_extension.h"
#include "foundation/text/version_parser.h"
#include "net/net_time.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/system/thread_pool.h"
#include "storage/files/storage.h"
#include "storage/files/storage_codes.h"

namespace Program::Model::Service::Implement {

using namespace Domain::Asset;
using Content::Config;
using Content::Locale;
using Domain::Type::AnalystClientErrorCode;
using Extension::Lumo3D::Cdn::WWWFile;
namespace ConfigCode = Domain::Code::ConfigCode;

namespace {

constexpr const char* LocaleTag = "ko-KR";

/// Hash files are fetched on every run and never kept, all at once and ahead of other loads.
constexpr uint32_t HashOptions = WWWFile::OPTION_NO_SAVE | WWWFile::OPTION_WAIT_FOR_START | WWWFile::OPTION_MULTIPLEX |
                                 WWWFile::OPTION_MULTIPLEX_SAFE;
/// Sheets come from their cache file while its version holds. A download is kept only once it has passed its check,
/// so that nothing empty, cut or foreign is ever found again under its version.
constexpr uint32_t SheetOptions = WWWFile::OPTION_WAIT_FOR_START | WWWFile::OPTION_PROGRESS | WWWFile::OPTION_NO_SAVE |
                                  WWWFile::OPTION_MULTIPLEX | WWWFile::OPTION_MULTIPLEX_SAFE;

List<int> AllPositions() {
    List<int> positions;
    for (int index = 0; index < static_cast<int>(SheetKind::All().size()); ++index) positions.Add(index);
    return positions;
}

}

ContentsManager::SheetNotFoundException::SheetNotFoundException(std::string sheetNameLower, std::string task)
    : Exception(Format("LOWER:{0}, TASK:{1}", sheetNameLower, task)), sheetNameLower(std::move(sheetNameLower)) {}

void ContentsManager::OpenSingleton() { Content::CdnHelper::CdnLoader::Open(); }

void ContentsManager::CloseSingleton() {
    Core::ContentsSingletonDisposer::Run();
    Content::CdnHelper::CdnLoader::Close();
}

std::string ContentsManager::SheetFilename(const SheetKind& kind) {
    return Core::AppStorage::FolderDocument().GetFilename(Asset::CSTR_SHEET_PATH, kind.alias, Asset::CSTR_SHEET_EXT);
}

std::string ContentsManager::SheetKey() {
    BuildSettings settings = BuildSettings::Current();
    if (Versions::IsOpened()) settings.releaseTarget = Versions::ReleaseTarget();
    return settings.SheetKey();
}

std::string ContentsManager::DecryptSheetString(std::string_view content) {
    return SheetFile::Decrypt(content, SheetKey());
}

/// What a worker makes of a sheet's bytes: the hash compared, the text decrypted, read as JSON and its rows made. The
/// rows touch nothing that is shared, and the main thread takes them, with the plain values, once `done` is set; it
/// alone opens the stores. A sheet that is refused at once is done from the start.
struct ContentsManager::SheetDigest {
    std::atomic<bool> done = false;
    /// Why the sheet is refused, and whether its copy goes; none when it passed.
    const char* refusal = nullptr;
    bool removeCopy = false;
    std::string plain;
    SheetRows rows;
    /// Set when the text is no array of rows, or when its rows do not read.
    std::exception_ptr parseFailure;
    std::exception_ptr readFailure;
};

Task ContentsManager::OpenSheetTask(Ref<SubTaskHandle> handle, Asset::SheetMap sheets) {
    auto& self = Singleton();
    self.isLastTry = false;
    // A limit below one would try nothing, and so fail nothing.
    const int limit = std::max(1, Config::ServerAutoRetryLimit());
    if (handle->IsCancelled()) co_return;

    self.sheets = std::move(sheets);
    self.hashes.Clear();
    for (bool hashPhase : {true, false}) {
        self.infoIndexes = AllPositions();
        self.retryInfoIndexes.Clear();
        for (int attempt = 1; attempt <= limit; ++attempt) {
            self.isLastTry = attempt == limit;
            co_await (hashPhase ? self.OpenHashTask(handle) : self.OpenSheetsPass(handle));
            if (self.retryInfoIndexes.IsEmpty()) break;
            self.infoIndexes = std::exchange(self.retryInfoIndexes, {});
        }
        if (handle->IsCancelled()) co_return;
    }
    self.sheets = nullptr;
    self.hashes.Clear();
}

Task ContentsManager::OpenHashTask(Ref<SubTaskHandle> handle) {
    if (handle->IsCancelled()) co_return;
    FileLoads loads;
    List<int> positions;
    for (int index : infoIndexes) {
        const Asset::Sheet* sheet = sheets->Find(SheetKind::All()[index].lowerName);
        if (!sheet || sheet->hashUri.empty()) continue;
        loads.Add([sheet](WWWFile::OnResultCallback callback) {
            return WWWFile::LoadFrom_Net(WWWFile::ResourceType::Bytes, sheet->hashUri, HashOptions,
                                         WWWFile::ORDER::Foremost, std::move(callback));
        });
        positions.Add(index);
    }
    loads.Start(handle->Signal());
    while (true) {
        for (int done; (done = loads.NextFinished()) >= 0;) {
            const std::string& name = SheetKind::All()[positions[done]].lowerName;
            if (FileLoads::IsSucceed(loads[done])) {
                hashes.Set(name, FileLoads::Bytes(loads[done]));
            } else if (isLastTry) {
                loads.Cancel();
                handle->SetFailed(std::make_exception_ptr(SheetNotFoundException(name, "HASHCODE")));
                co_return;
            } else {
                retryInfoIndexes.Add(positions[done]);
            }
        }
        if (loads.IsAllDone()) co_return;
        co_await NextFrame();
        if (handle->IsCancelled()) co_return;
    }
}

Task ContentsManager::OpenSheetsPass(Ref<SubTaskHandle> handle) {
    if (handle->IsCancelled()) co_return;
    FileLoads loads;
    List<int> positions;
    for (int index : infoIndexes) {
        const SheetKind& kind = SheetKind::All()[index];
        const Asset::Sheet* sheet = sheets->Find(kind.lowerName);
        if (!sheet) continue;
        const std::string filename = SheetFilename(kind);
        if (Asset::IsOpened() && !WWWFile::ExistsFile(filename, sheet->versionString, {})) {
            Asset::MarkAsShouldDownload();
            while (Asset::IsNeedDoDownload()) {
                co_await NextFrame();
                if (handle->IsCancelled()) co_return;
            }
        }
        loads.Add([&](WWWFile::OnResultCallback callback) {
            return WWWFile::LoadFrom_File_Net(WWWFile::ResourceType::Bytes, sheet->uri, filename, sheet->versionString,
                                              SheetOptions, WWWFile::ORDER::Default, std::move(callback));
        });
        positions.Add(index);
    }
    loads.Start(handle->Signal());
    // Each sheet that has come is checked and read on a worker. Its store opens here once the worker is done, in the
    // order in which the loads finished and while the frame's slice lasts. A sheet that comes in this frame waits for
    // the next, so that what a frame does never hangs on how quick the workers were. The checks end with this pass:
    // one that is stopped drops those that no worker has begun and waits for those under way.
    JobGroup checks;
    struct Digesting {
        int index;
        int load;
        std::shared_ptr<SheetDigest> digest;
    };
    List<Digesting> digesting;
    while (true) {
        slice.Continue();
        while (!digesting.IsEmpty() && digesting[0].digest->done.load(std::memory_order_acquire) && !slice.IsSpent()) {
            const Digesting next = digesting.RemoveAt(0);
            const SheetKind& kind = SheetKind::All()[next.index];
            VerifySheet(kind, next.index, *sheets->Find(kind.lowerName), loads[next.load], *next.digest, handle);
        }
        for (int done; (done = loads.NextFinished()) >= 0;) {
            const int index = positions[done];
            digesting.Add({index, done, DigestSheet(SheetKind::All()[index], loads[done], checks)});
        }
        handle->SetProgress(loads.Progress());
        if (loads.IsAllDone() && digesting.IsEmpty()) co_return;
        co_await NextFrame();
        if (handle->IsCancelled()) co_return;
    }
}

std::shared_ptr<ContentsManager::SheetDigest> ContentsManager::DigestSheet(const SheetKind& kind,
                                                                           const Ref<WWWFile::Handle>& load,
                                                                           JobGroup& checks) {
    auto digest = std::make_shared<SheetDigest>();
    const auto refuse = [&](const char* refusal, bool removeCopy) {
        digest->refusal = refusal;
        digest->removeCopy = removeCopy;
        digest->done = true;
        return digest;
    };
    const std::string& bytes = FileLoads::Bytes(load);
    if (!FileLoads::IsSucceed(load) || bytes.empty()) {
        // No bytes from a copy that claims the sheet's version, or a copy of that version that the load could not
        // read: either would answer for the sheet again at every start. An old version's copy may stay.
        const Asset::Sheet& sheet = *sheets->Find(kind.lowerName);
        const bool keptCopyFailed = FileLoads::IsSucceed(load) ||
                                    WWWFile::ExistsFile(SheetFilename(kind), sheet.versionString, {});
        return refuse("Failed to download.", keptCopyFailed);
    }
    const std::string* hash = hashes.Find(kind.lowerName);
    if (!hash) return refuse("Do not found hash-code on the server.", true);
    checks.Run(
        [digest, bytes, hash = *hash, version = sheets->Find(kind.lowerName)->version, key = SheetKey(), kind = &kind] {
            // Exactly as the server wrote it: a hash in capitals or with a line end is no match.
            if (hash != SheetFile::Hash(version, bytes)) {
                digest->refusal = "Invalid hash-code.";
                digest->removeCopy = true;
            } else {
                try {
                    digest->plain = SheetFile::Decrypt(bytes, key);
                } catch (const std::exception&) {
                    digest->refusal = "Failed to decrypt.";
                    digest->removeCopy = true;
                }
            }
            if (!digest->refusal && !digest->plain.empty()) {
                Json array;
                try {
                    array = Json::Parse(digest->plain);
                    if (!array.IsArray()) array.ThrowMismatch("an array of rows");
                } catch (const std::exception&) {
                    digest->parseFailure = std::current_exception();
                }
                if (!digest->parseFailure) {
                    try {
                        digest->rows = kind->Read(array);
                    } catch (const std::exception&) {
                        digest->readFailure = std::current_exception();
                    }
                }
            }
            // Kept, a sheet that the game cannot do without and that gives no rows would open an empty store at every
            // start until its version changes: it is checked whole before it is kept, as the lists are.
            if (!digest->refusal && kind->required &&
                (digest->plain.empty() || digest->parseFailure || digest->readFailure || digest->rows.IsEmpty())) {
                digest->refusal = "No rows.";
                digest->removeCopy = true;
            }
            digest->done.store(true, std::memory_order_release);
        });
    return digest;
}

void ContentsManager::VerifySheet(const SheetKind& kind, int index, const Asset::Sheet& sheet,
                                  const Ref<WWWFile::Handle>& load, const SheetDigest& digest,
                                  const Ref<SubTaskHandle>& handle) {
    const std::string filename = SheetFilename(kind);
    if (digest.refusal) {
        if (digest.removeCopy) RemoveSheetFile(filename);
        return RetryOrException(digest.refusal, index, filename, kind.lowerName, handle);
    }
    // A sheet read from its copy is there already.
    if (!load->GetData()->EffectiveUri().empty()) WWWFile::Keep(load, sheet.uri, FileLoads::Bytes(load));
    ParseJson(kind, sheet, filename, digest);
}

void ContentsManager::RetryOrException(const std::string& message, int index, const std::string& filename,
                                       const std::string& sheetNameLower, const Ref<SubTaskHandle>& handle) {
    if (isLastTry) {
        handle->SetFailed(std::make_exception_ptr(SheetNotFoundException(sheetNameLower, "SHEET")));
    } else {
        retryInfoIndexes.Add(index);
    }
    // The diagnostics of this service print nothing; the message is kept for a debugger's eye.
    (void)Format("{0}. FileName: {1},  SheetName: {2}", message, filename, sheetNameLower);
}

void ContentsManager::RemoveSheetFile(const std::string& filename) {
    using STORAGE::Storage;
    if (filename.empty()) return;
    for (const auto& [file, code] :
         {std::pair{filename, AnalystClientErrorCode::ContentsManager_RemoveSheetFile_Fail_File},
          std::pair{WWWFile::MakeVFilename(filename),
                    AnalystClientErrorCode::ContentsManager_RemoveSheetFile_VFail_File}}) {
        if (!Storage::ExistsFile(file)) continue;
        if (const int32_t result = Storage::DeleteFile(file); result < Storage::OK) {
            const auto last = STORAGE::StorageCodes::GetLastError();
            ClientErrorLogHandler::OnErrorLog(code, ToText(result), last ? last->ToString() : "");
        }
    }
}

void ContentsManager::ParseJson(const SheetKind& kind, const Asset::Sheet& sheet, const std::string& filename,
                                const SheetDigest& digest) {
    const std::string& content = digest.plain;
    const auto build = [&](const SheetRows& rows) {
        if (kind.rowType == typeid(LocaleData)) return DoParseLocale(LocaleTag, rows);
        kind.openStore(rows);
    };
    const auto warn = [&](const char* tag, const std::exception& failure) {
        Log::Warning(Format("CONTENTS:DO_PARSE:{0}:{1}, URL:{2}, FILE:{3}, EXCEPT:{4}, JSON:{5}", tag, kind.name,
                            sheet.uri, filename, Describe(failure),
                            Extension::StringExtension::FormatJson(content, 4)));
    };
    if (content.empty()) {
        Log::Warning(
            Format("CONTENTS:DO_PARSE:JSON_TEXT_IS_NULL:{0}, URL:{1}, FILE:{2}", kind.name, sheet.uri, filename));
        return build({});
    }
    for (const auto& [tag, failure] : {std::pair{"JARRAY_PARSE_EXCEPT", digest.parseFailure},
                                       std::pair{"JARRAY_TO_OBJ_EXCEPT", digest.readFailure}}) {
        if (!failure) continue;
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& thrown) {
            warn(tag, thrown);
        }
        return build({});
    }
    try {
        build(digest.rows);
    } catch (const std::exception& failure) {
        // The rows before the failing one stay in the store.
        warn("MVC_MODEL_OPEN_EXCEPT", failure);
    }
}

void ContentsManager::DoParseLocale(const std::string& tag, const SheetRows& rows) {
    if (!Locale::IsOpened() || Locale::LangaugeTag() != tag) return;
    using Tables = MVC::Model<std::string, LocaleTableData>;
    if (!Tables::IsOpened()) Tables::Open([](const Ref<LocaleTableData>& table) { return table->code; });
    auto table = MakeRef<LocaleTableData>();
    table->code = tag;
    for (const Ref<SheetRow>& row : rows) {
        if (const auto text = row.As<LocaleData>()) table->values.Set(text->code, text);
    }
    Tables::Add(table, /*force=*/true);
    Locale::UpdateDefaultTable();
}

void ContentsManager::SetServiceOpenings(std::span<const ServiceOpening> openings) { serviceOpenings = openings; }

void ContentsManager::SetPostServiceOpenings(std::span<const ServiceOpening> openings) {
    postServiceOpenings = openings;
}

List<Task> ContentsManager::OpenServiceTasks(Ref<SubTaskHandle> handle) {
    return OpenTasks(serviceOpenings, handle, false);
}

List<Task> ContentsManager::OpenPostServiceTasks(Ref<SubTaskHandle> handle) {
    return OpenTasks(postServiceOpenings, handle, true);
}

List<Task> ContentsManager::OpenTasks(std::span<const ServiceOpening> openings, const Ref<SubTaskHandle>& handle,
                                      bool post) {
    List<Task> tasks;
    for (const ServiceOpening& opening : openings) tasks.Add(OpenService(opening, handle, post));
    return tasks;
}

Task ContentsManager::OpenService(ServiceOpening opening, Ref<SubTaskHandle> handle, bool post) {
    if (handle->IsCancelled()) co_return;
    // Each task opens in the frame that completed the one before it, and shares that frame's slice.
    slice.Continue();
    try {
        if (opening.open) opening.open();
    } catch (const Asset::ClientUpdatedException&) {
        handle->SetFailed(std::current_exception());
        co_return;
    } catch (const std::exception& failure) {
        Log::Warning(post ? Format("POST_CONTENTS:WARN:OPEN_POST_SERVICE_EXCEPT:{0}", Describe(failure))
                          : Format("CONTENTS:WARN:OPEN_SERVICE_EXCEPT:{1} - {0}", Describe(failure), opening.name));
        handle->SetFailed(std::current_exception());
        co_return;
    }
    // A frame more after every service would be waiting, not work: only a spent slice waits for the next frame.
    if (slice.IsSpent()) co_await NextFrame();
    if (handle->IsCancelled()) co_return;
    handle->Complete();
}

Engine::FrameSlice ContentsManager::slice(ServiceSlice);

void ContentsManager::ApplyTimeOffset() {
    const int32_t offset = Config::GetInteger(ConfigCode::TIME_UTC_OFFSET_MS, 32'400'000, true);
    // The server clock opens with the network services; without them there is no clock to set.
    if (Core::NetTime::IsOpened()) Core::NetTime::SetUtcOffsetMs(offset);
}

void ContentsManager::CheckClientVersion() {
    const std::string minimum = Config::GetString(ConfigCode::CHANNEL_VERSION, "0.0.0", false);
    const std::string current = Versions::Version();
    if (Extension::VersionParser::Compare(current, minimum) > 0) throw Asset::ClientUpdatedException(current, minimum);
}

}
