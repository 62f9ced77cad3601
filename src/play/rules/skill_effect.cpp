/*
 * Parses effect texts into items and runs an item once its skill has fired. SkillEffect::Parse
 * splits the text at ";", and EffectItem::Parse sorts the parts of each piece by their leading
 * letters. A RuntimeData must be opened with an item before use; Apply, OnUpdate and UnApply then
 * pass that item to the handler, and do nothing while no item is held. The ending parsed into
 * DestroyType decides whether remainCount or timeOut finishes the effect.
 */
#include "play/rules/skill_effect.h"

#include <cmath>

#include "play/rules/skill_matching.h"
#include "runtime/enum_names.h"
#include "runtime/text/strings.h"

namespace Program::Model::Service::Content::CellSkill {

using namespace Domain::Type;

namespace {

template <class E>
bool ParseNamedValue(std::string_view text, E& type, SkillValue& value) {
    const List<std::string> fields = Split(text, '#');
    const std::optional<E> member = ParseEnum<E>(fields[0]);
    if (!member) return false;
    // Set before the value is parsed, so a bad value returns false with the type already changed.
    type = *member;
    return value.Parse(fields.Count() > 1 ? fields[1] : std::string());
}

}

bool SkillEffect::ApplyTarget::Parse(std::string_view text) { return ParseNamedValue(text, type, value); }
bool SkillEffect::TargetStatusItem::Parse(std::string_view text) { return ParseNamedValue(text, type, value); }
bool SkillEffect::ApplyType::Parse(std::string_view text) { return ParseNamedValue(text, type, value); }

bool SkillEffect::DestroyType::Parse(std::string_view text) {
    const List<std::string> fields = Split(text, '#');
    // An ending needs at least one value, so a bare "SdTimeOut" is refused.
    if (fields.Count() < 2) return false;
    const std::optional<SkillDestroyType> member = ParseEnum<SkillDestroyType>(fields[0]);
    if (!member) return false;
    type = *member;
    if (!value1.Parse(fields[1])) return false;
    return fields.Count() < 3 || value2.Parse(fields[2]);
}

void SkillEffect::DestroyType::Open() {
    type = SkillDestroyType::SdCount;
    // Only the number counts here: the kinds stay Empty, as for values that the text never gave.
    value1 = SkillValue::EmptyWith(-1);
    value2 = SkillValue();
}

// "StNoteAll|StsNoteFamilyType#SfScore|SaIncreasePercent#20|SdTimeOut#5" gives the target, one
// filter, the apply type with 20, and an ending after 5 seconds. The parts are told by their
// letters, not their position, so they may come in another order.
bool SkillEffect::EffectItem::Parse(std::string_view text) {
    // Comes before the parts are read, so that an item without a readable "Sd" part stays endless.
    destroyType.Open();
    bool hasTarget = false, hasApply = false;
    for (const std::string& part : Split(text, '|')) {
        // A role is told by the letters after "S", and a name follows them: a bare "S", "St" or "Sa" plays none.
        if (part.size() < 3 || part[0] != 'S') continue;
        switch (part[1]) {
            case 'a':
                hasApply = true;
                applyType.Parse(part);
                break;
            case 'd': {
                // Parsed into a copy because DestroyType::Parse can change the type and then fail
                // on a value; a bad part thus leaves the previous ending whole.
                DestroyType read = destroyType;
                if (read.Parse(part)) destroyType = read;
                break;
            }
            case 't':
                // The lowercase "s" separates filters ("Sts...") from targets ("St..."), so a
                // target member whose name began with "Sts" would be read as a filter.
                if (part.size() > 2 && part[2] == 's') {
                    TargetStatusItem status;
                    if (status.Parse(part)) {
                        // The list is created with the first readable filter; while it is absent,
                        // CheckNote and CheckFever pass everything.
                        if (!targetStatus) targetStatus.emplace();
                        targetStatus->Add(status);
                    }
                } else {
                    hasTarget = true;
                    applyTarget.Parse(part);
                }
                break;
            default: break;
        }
    }
    return hasTarget && hasApply;
}

// The filters are joined by "and": the first one that fails rejects the note.
bool SkillEffect::EffectItem::CheckNote(const InGame::Note& note) const {
    if (!targetStatus) return true;
    for (const TargetStatusItem& status : *targetStatus) {
        const SkillValue& value = status.Value();
        switch (status.Type()) {
            case SkillTargetStatusType::StsNoteType:
                if (!NoteTypeMatches(value.GetNoteType(), note)) return false;
                break;
            case SkillTargetStatusType::StsNoteFamilyType:
                if (!FamilyMatches(value.GetFamilyType(), note)) return false;
                break;
            case SkillTargetStatusType::StsNoteJudgeType:
                if (!JudgeMatches(value.GetJudgeType(), note.JudgedRecent().judge)) return false;
                break;
            // Not a property of the note; CheckFever tests it.
            case SkillTargetStatusType::StsFeverLevel: break;
        }
    }
    return true;
}

bool SkillEffect::EffectItem::CheckFever(InGame::FeverStatus fever) const {
    if (!targetStatus) return true;
    for (const TargetStatusItem& status : *targetStatus) {
        if (status.Type() == SkillTargetStatusType::StsFeverLevel &&
            !FeverMatches(status.Value().GetFeverLevelType(), fever)) {
            return false;
        }
    }
    return true;
}

void SkillEffect::RuntimeData::Open(const EffectItem& item, double elapsed, Ref<InGame::Note> note) {
    staticData = item;
    activateNote = std::move(note);
    modifierApplied = false;
    activateElapsed = elapsed;
    // The starting state is an endless count, so an ending by time is not cut short by
    // remainCount.
    remainCount = -1;
    timeOut = 0;
    tick = 0;
    const DestroyType& destroy = item.GetDestroyType();
    switch (destroy.Type()) {
        case SkillDestroyType::SdCount: {
            // A count past what 32 bits hold is as good as endless.
            const double count = std::trunc(destroy.Value1().GetNumber());
            remainCount = count >= 2147483647.0 || count < -2147483648.0 ? -1 : static_cast<int32_t>(count);
            break;
        }
        // The stored time is absolute: "SdTimeOut#5" opened at 12 gives 17.
        case SkillDestroyType::SdTimeOut: timeOut = elapsed + destroy.Value1().GetNumber(); break;
        case SkillDestroyType::SdTimeOutTick:
            timeOut = elapsed + destroy.Value1().GetNumber();
            tick = destroy.Value2().GetNumber();
            break;
    }
}

bool SkillEffect::RuntimeData::IsTimedOut(double elapsed) const {
    // SdCount is excluded because its timeOut stays 0, which would lie in the past as soon as the
    // game time is above 0. The comparison is strict, so an effect with timeOut 17 still applies
    // at exactly 17.
    return staticData && staticData->GetDestroyType().Type() != SkillDestroyType::SdCount && timeOut < elapsed;
}

bool SkillEffect::RuntimeData::IsFinished(double elapsed) const { return remainCount == 0 || IsTimedOut(elapsed); }

void SkillEffect::RuntimeData::Apply(const RuntimeParam& param) {
    if (!staticData || remainCount == 0 || IsTimedOut(param.elapsed)) return;
    // OnUpdate measures the next ticks from this time, so it is recorded for each application that
    // goes ahead.
    lastTick = param.elapsed;
    // A copy: the handler may close this record.
    const EffectItem item = *staticData;
    if (handler) handler(item, *this, param, true);
}

// Does not look at the count or the timeout, since an effect that has ended must still be able to
// take its change back. It needs the stored item, so it has to come before Close.
void SkillEffect::RuntimeData::UnApply(const RuntimeParam& param) {
    if (!staticData) return;
    // Copied for the same reason as in Apply: Close resets staticData, and a reference into it
    // would dangle.
    const EffectItem item = *staticData;
    if (handler) handler(item, *this, param, false);
}

void SkillEffect::RuntimeData::OnUpdate(const RuntimeParam& param) {
    // A tick of 0 or less stops here, which also keeps the division below from dividing by 0.
    if (!staticData || staticData->GetDestroyType().Type() != SkillDestroyType::SdTimeOutTick || tick <= 0) return;
    const double since = param.elapsed - lastTick;
    if (since < tick) return;
    // A frame rarely lands on a tick, so the part of a tick that has begun counts as a whole one.
    const double ticks = since / tick;
    int count = static_cast<int>(std::floor(ticks));
    if (std::fmod(since, tick) != 0) ++count;
    // Runs from the oldest tick to the newest. With a tick of 1, a last application at 10 and a
    // frame at 12.5, count is 3 and the applications fall at 10.5, 11.5 and 12.5, leaving lastTick
    // at the frame's time.
    for (int index = count - 1; index >= 0; --index) {
        // Checked on each pass because the handler receives this record and may bring remainCount
        // to 0 in an earlier one.
        if (remainCount == 0 || timeOut < param.elapsed) return;
        RuntimeParam at = param;
        at.elapsed = param.elapsed - index * tick;
        Apply(at);
    }
}

bool SkillEffect::Parse(std::string_view text) {
    effects.Clear();
    for (const std::string& piece : Split(text, ';', EmptyPieces::Drop)) {
        EffectItem item;
        if (item.Parse(piece)) effects.Add(item);
    }
    return !effects.IsEmpty();
}

}
