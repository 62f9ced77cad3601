#pragma once

#include <string>
#include <string_view>

#include "content/domain/code/locale_code.h"
#include "content/domain/type/text_id.h"
#include "core/services/contents_singleton.h"
#include "runtime/delegate.h"

namespace Program::Model::Domain::Asset {
struct LocaleTableData;
}

namespace Program::Model::Service::Content {

/// The texts that the player reads, by id. An id without a text gives the caller's default; no other language stands
/// in.
class Locale : public Core::ContentsSingleton<Locale> {
public:
    enum class Result { OK, Fail, Fail_NotExistFile, Fail_ReadText, Fail_EmptyText, Fail_EmptyJson, Fail_EmptyModels };

    static std::string Get(Domain::TextId code, std::string_view defaultValue = {});
    static std::string GetByLanguage(Domain::TextId code, const std::string& language,
                                     std::string_view defaultValue = {});

    static std::string LangaugeTag();
    /// The tag for the device's language. The game is in Korean whatever that is.
    static std::string SystemLanguageToTagString() { return "ko-KR"; }
    /// Loads the downloaded text sheet of that tag. After a failure nothing has changed.
    static Result ChangeLangauge(const std::string& tag = SystemLanguageToTagString());

    /// Takes up the current language's table anew and tells the listener. False when there is no such table.
    static bool UpdateDefaultTable();
    /// Where the views plug in, to draw their texts again. It outlives the service.
    static void SetUpdateListener(Delegate<void()> listener);

private:
    void OpenSingleton() override;

    Ref<Domain::Asset::LocaleTableData> defaultTable;
};

}
