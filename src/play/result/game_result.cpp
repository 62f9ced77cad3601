/*
 * Fills and prints the statistics of a play. Open links the data manager and loads missions and
 * revive terms, but leaves the tables alone; Reset, which needs that link to count the chart's
 * notes, prepares them for a play. For a judged note the pipeline first calls
 * AddCountByJudgedNote, which also moves the live combo in the shared DynamicData, and then
 * AddScoreByJudgedNote if the note earned a score. Both need the manager, so they must not run
 * after Close. The two text methods only read the tables.
 */
#include "play/result/game_result.h"

#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "play/session/data_manager.h"
#include "runtime/enum_names.h"
#include "runtime/format.h"

namespace Program::InGame {

namespace ConfigCode = Model::Domain::Code::ConfigCode;

using Model::Service::Content::Config;
using JudgeType = Note::JudgeType;
using FamilyType = Note::FamilyType;

// A slot without a mission keeps code -1. Modes other than Normal, and a player without gameInfo,
// leave all three slots that way.
void GameResult::BonusMissionResult::Open(const GameStartData& startData) {
    code = {-1, -1, -1};
    alreadyClear = {};
    value = {};
    isClear = {};
    const GameStartData::PlayerInfo& player = *startData.myPlayer;
    if (startData.inGameMode != InGameMode::Normal || !player.gameInfo) return;
    for (int slot = 0; slot < 3; ++slot) {
        const PlayBonusMission& mission = player.bonusMissions[slot];
        // Skipping keeps the positions: if only the third mission exists, it stays at index 2 and
        // is not moved to the front.
        if (mission.code < 0) continue;
        code[slot] = mission.code;
        // A mission cleared in an earlier play starts out as cleared in this one too.
        alreadyClear[slot] = isClear[slot] = mission.alreadyClear;
    }
}

void GameResult::Open(const Ref<DataManager>& manager) {
    dataManager = manager;
    const GameStartData& start = *manager->StartData();
    missionResult.Open(start);
    // Also clears the revive count and the declined flag. The price, reward and limit read below
    // outlast a Reset, so replaying needs no new Open.
    reviveInfo = {};
    reviveInfo.revivePrice = Config::GetInteger(ConfigCode::STAGE_CONTINUE_JEWEL_PRICE, 0, true);
    reviveInfo.reviveRewardCode = Config::GetInteger(ConfigCode::STAGE_CONTINUE_REWARD, 0, true);
    reviveInfo.reviveLimit = Config::GetInteger(ConfigCode::STAGE_CONTINUE_COUNT, 0, true);
    reviveInfo.isRankMode = start.gameMode == GameModeType::Rank;
}

void GameResult::Reset() {
    normal = {};
    judgeTypes = {};
    channelTypes = {};
    noteTypes = {};
    familyTypes = {};
    feverTypes = {};
    judgeChannelTypes = {};
    // Without a manager there is no chart to count, and the totals stay 0.
    if (dataManager) {
        for (const Ref<Note>& note : dataManager->Notes()->PrebuiltNotes()) {
            AddNormalCount(NormalValueType::TotalNoteCount, 1);
            AddChannelCount(ChannelValueType::TotalNoteCount, note->ChannelId(), 1);
            AddNoteCount(NoteValueType::TotalNoteCount, note->Type(), 1);
            // Totals go by the family the note had originally, while judged notes are filed under
            // their current family. If a note's family changes during play, its total and its
            // match land in different slots. Normal notes get no family total.
            if (note->FamilyOriginal() != FamilyType::Normal) {
                AddFamilyCount(FamilyValueType::TotalFamilyCount, note->FamilyOriginal(), 1);
            }
        }
    }
    hpRatio = 1;
    obtainedGold = 0;
    reviveInfo.reviveCount = 0;
    reviveInfo.reviveDeclined = false;
    missionResult.value = {};
    // Progress made in this play is dropped, but missions cleared before it stay cleared. The
    // codes are kept as well.
    missionResult.isClear = missionResult.alreadyClear;
}

// The order matters: Reset still needs the manager to walk the notes.
void GameResult::Close() {
    Reset();
    dataManager = nullptr;
}

GameResult::NoteValueType GameResult::GetNoteCountType(JudgeType judge) {
    switch (judge) {
        case JudgeType::Good: return NoteValueType::GoodCount;
        case JudgeType::Great: return NoteValueType::GreatCount;
        case JudgeType::Perfect: return NoteValueType::PerfectCount;
        case JudgeType::Ignored: return NoteValueType::IgnoredCount;
        // Miss and NotYet both end here, but AddCountByJudgedNote returns on NotYet before it
        // asks.
        default: return NoteValueType::MissCount;
    }
}

// Expects the final judgement, after the skills' conversions, and must run once per judged note,
// since it adds to the tables without checking for repeats.
void GameResult::AddCountByJudgedNote(Note& note, bool isValidJudge) {
    const Note::JudgedData& record = note.JudgedRecent();
    const JudgeType judge = record.judge;
    const FamilyType family = note.Family();
    const int lane = note.ChannelId();
    if (judge == JudgeType::NotYet) return;
    AddNoteCount(GetNoteCountType(judge), note.Type(), 1);
    AddJudgeCount(JudgeValueType::JudgeCount, judge, 1);
    AddJudgeChannelCount(JudgeChannelValueType::JudgeCount, lane, judge, 1);
    // A long note missed with isStart set weighs two misses in the judgement table, but one in the
    // note and lane tables. One such note gives JudgeCount 2 for Miss and MissCount 1 for
    // LongNote.
    if (note.Type() == Note::NoteType::LongNote && judge == JudgeType::Miss && record.isStart) {
        AddJudgeCount(JudgeValueType::JudgeCount, JudgeType::Miss, 1);
    }
    // Counts misses that were turned into something else, filed under Miss, while JudgeCount above
    // already holds the new judgement.
    if (record.JudgeChanged() && record.judgeOriginal == JudgeType::Miss) {
        AddJudgeCount(JudgeValueType::JudgeConvertCount, JudgeType::Miss, 1);
    }
    // Counted as the notes are judged, missed ones included, so this total grows during play,
    // unlike TotalNoteCount, which Reset fixes in advance.
    if (family == FamilyType::Rainbow) AddNormalCount(NormalValueType::TotalRainbowNoteCount, 1);
    DynamicData& state = *dataManager->Dynamic();
    if (isValidJudge) {
        AddNormalCount(NormalValueType::JudgeValidCount, 1);
        AddNormalCount(note.Type() == Note::NoteType::LongNote ? NormalValueType::JudgeValidCountLongNote
                                                               : NormalValueType::JudgeValidCountBasicNote,
                       1);
        switch (family) {
            case FamilyType::Normal: AddNormalCount(NormalValueType::JudgeValidFamilyNormalCount, 1); break;
            case FamilyType::Health: AddNormalCount(NormalValueType::JudgeValidFamilyHealthCount, 1); break;
            case FamilyType::Score: AddNormalCount(NormalValueType::JudgeValidFamilyScoreCount, 1); break;
            case FamilyType::Convert: AddNormalCount(NormalValueType::JudgeValidFamilyConvertCount, 1); break;
            case FamilyType::Lucky: AddNormalCount(NormalValueType::JudgeValidFamilyLuckyCount, 1); break;
            case FamilyType::Rainbow: AddNormalCount(NormalValueType::JudgeValidFamilyRainbowCount, 1); break;
            default: break;
        }
        if (note.IsMatchedFamily()) {
            AddNormalCount(NormalValueType::JudgeValidFamilyMatchedCount, 1);
            AddChannelCount(ChannelValueType::FamilyMatchCount, lane, 1);
            AddFamilyCount(FamilyValueType::FamilyMatchedCount, family, 1);
            AddJudgeChannelCount(JudgeChannelValueType::FamilyMatchCount, lane, judge, 1);
        }
        ++state.currentComboCount;
        // The best combo moves only when passed: with a best of 50, a new combo changes nothing
        // until it reaches 51.
        if (state.currentComboCount > GetNormalValue(NormalValueType::BestComboCount)) {
            SetNormalValue(NormalValueType::BestComboCount, state.currentComboCount);
        }
        // Misses do not lower this one: runs of 10 and 5 with a miss between them give a total of
        // 15 and a best of 10.
        AddNormalCount(NormalValueType::TotalComboCount, 1);
    } else if (judge == JudgeType::Miss) {
        state.currentComboCount = 0;
    }
}

// Files the same score in several tables, so each of them splits the total its own way. The family
// table gets it only for a matched note.
void GameResult::AddScoreByJudgedNote(Note& note, double score, JudgeType judge) {
    const int lane = note.ChannelId();
    AddNormalValue(NormalValueType::Score, score);
    AddJudgeValue(JudgeValueType::Score, judge, score);
    AddChannelValue(ChannelValueType::Score, lane, score);
    AddNoteValue(NoteValueType::Score, note.Type(), score);
    // Uses the level at this moment; in the pipeline the note's own fever change has already
    // happened.
    AddFeverValue(FeverValueType::Score, dataManager->Dynamic()->feverStatus(), score);
    if (note.IsMatchedFamily()) AddFamilyValue(FamilyValueType::FamilyMatchedScore, note.Family(), score);
    // Criticals are counted along with their score, so a critical note that scores 0 does not
    // appear in the count.
    if (note.JudgedRecent().isCritical) {
        AddNormalCount(NormalValueType::ActivateCriticalCount, 1);
        AddJudgeCount(JudgeValueType::CriticalCount, judge, 1);
        AddJudgeValue(JudgeValueType::CriticalScore, judge, score);
    }
}

std::string GameResult::QAResultString() const {
    auto value = [this](NormalValueType type) { return int64_t(GetNormalValue(type)); };
    auto notes = [this](Note::NoteType type) { return int64_t(GetNoteValue(NoteValueType::TotalNoteCount, type)); };
    // Play time is added when a level ends, so a fever still running is not in this sum yet.
    const double feverTime = GetFeverValue(FeverValueType::PlayTime, FeverStatus::Fever) +
                             GetFeverValue(FeverValueType::PlayTime, FeverStatus::SuperFever);
    return Format("Remain Hp : {0:0.##}%\n", hpRatio) +
           Format("Total Note Judged Count : {0} / {1}\n", value(NormalValueType::JudgeValidCount),
                  value(NormalValueType::TotalNoteCount)) +
           Format("Total Combo Count : {0} / Best({1})\n", value(NormalValueType::TotalComboCount),
                  value(NormalValueType::BestComboCount)) +
           Format("Total Short Note Judged Count : {0} / {1}\n", value(NormalValueType::JudgeValidCountBasicNote),
                  notes(Note::NoteType::BasicNote)) +
           Format("Total Long Note Judged Count : {0} / {1}\n", value(NormalValueType::JudgeValidCountLongNote),
                  notes(Note::NoteType::LongNote)) +
           Format("Total Rainbow Judged Count : {0} / {1}\n", value(NormalValueType::JudgeValidFamilyRainbowCount),
                  value(NormalValueType::TotalRainbowNoteCount)) +
           Format("Total Fever+SuperFever PlayTime : {0:0.##}\n", feverTime) +
           Format("Total SuperFever Activate Count : {0}\n", value(NormalValueType::ActivateSuperFeverCount)) +
           Format("Total Skill Activate Count : {0}\n", value(NormalValueType::ActivateSkillCount)) +
           Format("Total FamilyMatched Count : {0}\n", value(NormalValueType::JudgeValidFamilyMatchedCount));
}

std::string GameResult::ToDebugString() const {
    std::string text = "[GameResultValues]\n[NormalValue]\n";
    for (int i = 0; i < int(NormalValueType::Count); ++i) {
        text += EnumName(NormalValueType(i)) + " - " + Format("{0}", normal[i]) + "\n";
    }
    // Prints tables laid out as value type first, then column; the two callbacks turn the indexes
    // into names.
    auto table = [&text](const char* heading, const auto& rows, auto rowName, auto columnName) {
        text += heading;
        text += "\n";
        for (size_t row = 0; row < rows.size(); ++row) {
            for (size_t column = 0; column < rows[row].size(); ++column) {
                text += rowName(int(row)) + " - " + columnName(int(column)) + " - " + Format("{0}", rows[row][column]) + "\n";
            }
        }
    };
    auto judge = [](int index) { return EnumName(JudgeType(index)); };
    auto lane = [](int index) { return std::to_string(index); };
    table("[JudgeValue]", judgeTypes, [](int i) { return EnumName(JudgeValueType(i)); }, judge);
    // This table has three levels, with the lane outermost and the value type innermost, so the
    // helper above does not fit it.
    text += "[JudgeChannelValue]\n";
    for (int channel = 0; channel < Note::ChannelCount; ++channel) {
        for (int j = 0; j < JudgeSlots; ++j) {
            for (int type = 0; type < int(JudgeChannelValueType::Count); ++type) {
                text += lane(channel) + " - " + judge(j) + " - " + EnumName(JudgeChannelValueType(type)) + " - " +
                        Format("{0}", judgeChannelTypes[channel][j][type]) + "\n";
            }
        }
    }
    table("[ChannelValue]", channelTypes, [](int i) { return EnumName(ChannelValueType(i)); }, lane);
    table("[NoteValue]", noteTypes, [](int i) { return EnumName(NoteValueType(i)); },
          [](int i) { return EnumName(Note::NoteType(i)); });
    table("[FamilyValue]", familyTypes, [](int i) { return EnumName(FamilyValueType(i)); },
          [](int i) { return i < 4 ? EnumName(FamilyType(i)) : std::to_string(i); });
    table("[FeverValue]", feverTypes, [](int i) { return EnumName(FeverValueType(i)); },
          [](int i) { return EnumName(FeverStatus(i)); });
    return text;
}

}
