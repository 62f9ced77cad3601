/*
 * Keeps one set of build settings for the process and derives the sheet key and the sample tokens.
 */
#include "core/app/build_settings.h"

#include "core/analytics/token_type.h"
#include "runtime/format.h"

namespace Program::Model::Service {
namespace {

BuildSettings& Shared() {
    [[clang::no_destroy]] static BuildSettings settings;
    return settings;
}

}

const BuildSettings& BuildSettings::Current() { return Shared(); }

void BuildSettings::SetCurrent(BuildSettings settings) { Shared() = std::move(settings); }

const std::string& BuildSettings::SheetKey() const {
    switch (releaseTarget) {
        case ReleaseTargetType::Development: return developmentSheetKey;
        case ReleaseTargetType::QA: return qaSheetKey;
        // An Unknown target gets the production key as well.
        default: return productionSheetKey;
    }
}

List<std::string> BuildSettings::SampleAttributionTokens() {
    List<std::string> tokens;
    while (tokens.Count() < static_cast<int>(Implement::AnalystTokenType::Count)) {
        // The count so far is the next number, giving smpl00, smpl01 and so on, one for each token
        // type.
        tokens.Add(Format("smpl{0:D2}", tokens.Count()));
    }
    return tokens;
}

}
