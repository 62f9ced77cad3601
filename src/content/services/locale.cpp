/*
 * Finds texts by id in the table of one language, and changes the language by loading its
 * downloaded sheet. The current tag is kept in the preferences, and the tables lie in a store
 * keyed by tag. Get holds on to the current table once found, until UpdateDefaultTable fetches it
 * anew and calls the listener.
 */
#include "content/services/locale.h"

#include "content/domain/asset/locale_data.h"
#include "content/pipeline/contents_manager.h"
#include "core/data/model.h"
#include "core/files/app_storage.h"
#include "runtime/json/json.h"
#include "storage/files/storage.h"
#include "storage/preferences/cached_value.h"

namespace Program::Model::Service::Content {

using namespace Domain::Asset;
using Implement::ContentsManager;

namespace {

using Tables = MVC::Model<std::string, LocaleTableData>;

const STORAGE::CachedString& Language() {
    static const STORAGE::CachedString& language = *new STORAGE::CachedString("afpwym88flt10", "");
    return language;
}

// The attribute leaves out the destructor at exit, so late calls still find a whole object.
[[clang::no_destroy]] Delegate<void()> updateListener;

Ref<LocaleTableData> GetTable(const std::string& language) {
    return Tables::IsOpened() ? Tables::Get(language) : nullptr;
}

std::string Lookup(const Ref<LocaleTableData>& table, Domain::TextId code, std::string_view defaultValue) {
    if (table) {
        // A row whose text is empty gives that empty text; the default is for a missing row.
        if (const auto* row = table->values.Find(code); row && *row) return (*row)->text;
    }
    return std::string(defaultValue);
}

}

std::string Locale::Get(Domain::TextId code, std::string_view defaultValue) {
    auto& self = Singleton();
    // Only a found table is kept. While there is none, every call searches again, so a table
    // loaded later is picked up.
    if (!self.defaultTable) self.defaultTable = GetTable(Language());
    return Lookup(self.defaultTable, code, defaultValue);
}

std::string Locale::GetByLanguage(Domain::TextId code, const std::string& language, std::string_view defaultValue) {
    Singleton();
    return Lookup(GetTable(language), code, defaultValue);
}

std::string Locale::LangaugeTag() {
    Singleton();
    return Language();
}

Locale::Result Locale::ChangeLangauge(const std::string& tag) {
    Singleton();
    const std::string previous = Language();
    try {
        const std::string file = Core::AppStorage::FolderDocument().GetFilename("data/loc.", tag, ".json");
        if (!STORAGE::Storage::ExistsFile(file)) return Result::Fail_NotExistFile;
        std::string content;
        if (STORAGE::Storage::ReadTextFile(file, content, STORAGE::Storage::Encoding::Utf8) < STORAGE::Storage::OK) {
            return Result::Fail_ReadText;
        }
        if (content.empty()) return Result::Fail_EmptyText;
        const std::string json = ContentsManager::DecryptSheetString(content);
        if (json.empty()) return Result::Fail_EmptyJson;
        const Json array = Json::Parse(json);
        if (!array.IsArray()) return Result::Fail_EmptyModels;
        // Find gives null for an unknown name and the result is used at once, so the registry must
        // keep a sheet named LocaleData.
        const SheetRows rows = SheetKind::Find("LocaleData")->Read(array);
        if (rows.IsEmpty()) return Result::Fail_EmptyModels;

        // The checks above return before anything is changed. From here on, an exception leads to
        // the catch block, which puts the previous tag back.
        Language().SetValue(tag);
        ContentsManager::DoParseLocale(tag, rows);
        // With an unchanged tag this would remove the very table that was asked for.
        if (previous != tag && Tables::IsOpened()) Tables::Remove(previous);
        return Result::OK;
    } catch (const std::exception&) {
        Language().SetValue(previous);
        return Result::Fail;
    }
}

bool Locale::UpdateDefaultTable() {
    auto& self = Singleton();
    self.defaultTable = GetTable(Language());
    // Calls a copy, so the listener may replace itself through SetUpdateListener while it runs.
    if (updateListener) Delegate<void()>{updateListener}();
    return static_cast<bool>(self.defaultTable);
}

void Locale::SetUpdateListener(Delegate<void()> listener) { updateListener = std::move(listener); }

void Locale::OpenSingleton() {
    if (Language().Value().empty()) Language().SetValue(SystemLanguageToTagString());
}

}
