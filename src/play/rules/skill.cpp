/*
 * Turns each row of the skill sheet into a Skill whose timing, condition and effect texts are
 * already parsed, and files it under the row's code. GetSkill and CellSkillCount then answer from
 * that filled container, so OpenSingleton has to run before them.
 */
#include "play/rules/skill.h"

#include "content/domain/code/locale_code.h"
#include "core/data/model.h"
#include "runtime/text/strings.h"

namespace Program::Model::Service::Content {

using Domain::Asset::SkillData;
using Domain::Type::FamilyType;
namespace LocaleCode = Domain::Code::LocaleCode;

Skill::Skill(Ref<SkillData> row) : assetModel(std::move(row)) {
    // The sheets wrap long texts over lines; a line end is never part of a word.
    const auto unwrapped = [](const std::string& text) { return Replace(text, "\n", ""); };
    // The parse results are not checked: an unreadable timing becomes SctGameStart, and an
    // unreadable condition or effect leaves an empty list, while the skill itself still exists.
    checkTiming.Parse(unwrapped(assetModel->skillCheckTiming));
    condition.Parse(unwrapped(assetModel->skillCondition));
    effect.Parse(unwrapped(assetModel->skillEffect));
}

Ref<Skill> Skill::GetSkill(int64_t code) { return Singleton().GetData(code); }

int Skill::CellSkillCount() { return Singleton().DataCount(); }

Domain::TextId Skill::GetFamilyLocaleCode(Domain::Type::FamilyType family) {
    switch (family) {
        case Domain::Type::FamilyType::Health: return LocaleCode::CELL_INFO_TYPE1;
        case Domain::Type::FamilyType::Score: return LocaleCode::CELL_INFO_TYPE2;
        case Domain::Type::FamilyType::Convert: return LocaleCode::CELL_INFO_TYPE3;
        case Domain::Type::FamilyType::Lucky: return LocaleCode::CELL_INFO_TYPE4;
        default: return -1;
    }
}

void Skill::Dispose() {
    condition.Close();
    effect.Close();
    // From here on the header's accessors give their fallbacks, such as -1 for Code().
    assetModel = nullptr;
}

void Skill::Service::OpenSingleton() {
    InitContents();
    for (const Ref<SkillData>& row : MVC::Model<int64_t, SkillData>::Values()) {
        if (row) BaseData().Set(row->code, MakeRef<Skill>(row));
    }
}

}
