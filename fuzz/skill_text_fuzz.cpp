// A cell's skill texts as a sheet gives them: its condition, its effect, and any one value of them.
#include "fuzz/fuzz_support.h"
#include "play/rules/skill_condition.h"
#include "play/rules/skill_effect.h"

using namespace Program::Model::Service::Content::CellSkill;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Setup();
    const std::string_view text = Fuzz::Bytes(data, size);
    SkillCondition condition;
    if (condition.Parse(text)) {
        for (const SkillCondition::ConditionItem& item : condition.Conditions()) {
            (void)item.DoCompare(item.ConditionValue().GetNumber());
            (void)item.CompareMultiple(7, true);
            (void)item.CompareMultiple(7.5, false);
        }
        (void)condition.IsCellTypeBonusMission();
        (void)condition.IsClothesTypeBonusMission();
    }
    SkillEffect effect;
    (void)effect.Parse(text);
    SkillValue value;
    (void)value.Parse(text);
    double number = 0;
    (void)ParseSkillNumber(text, number);
    return 0;
}
