/*
 * Declares the rules a play reads through one interface, and the data-backed objects those rules
 * refer to: gimmicks, their groups, autobalance levels and bonus missions. Most of these types
 * pair a content class, which wraps one row, with a nested service that owns a map from code to
 * object. Static getters read that map, so they give results only between the service's opening
 * and closing. Disposing an object drops its row, after which the getters that read the row fall
 * back to defaults such as -1 or 0. Groups depend on gimmicks, which sets the order in which the
 * two services open.
 */
#pragma once

#include <array>

#include "content/domain/asset/chapter_data.h"
#include "content/domain/asset/gimmick_data.h"
#include "content/domain/asset/result_show_data.h"
#include "content/domain/asset/stage_data.h"
#include "content/domain/type/cell_types.h"
#include "content/domain/type/rank_types.h"
#include "core/services/contents_singleton.h"
#include "runtime/ordered_map.h"
#include "play/rules/skill_check_timing.h"
#include "play/rules/skill_condition.h"

namespace Program::Model::Service::Content {

// Forward declarations are enough here, since the interface names these types only inside Ref;
// their definitions follow further down.
class BonusMission;
class GimmickGroup;

/// The rules of one play as the play engine reads them, whichever mode starts it.
class IInGameInfo {
public:
    // Virtual, so that deleting an implementation through the interface runs its own destructor.
    virtual ~IInGameInfo() = default;
    using GameModeType = Domain::Type::GameModeType;
    using RankModeType = Domain::Type::RankModeType;

    virtual int64_t Code() const = 0;
    virtual GameModeType GameMode() const = 0;
    virtual int32_t MusicDifficult() const = 0;
    virtual double NoteDrop() const = 0;
    virtual int32_t MissPenalty() const = 0;
    virtual int32_t MinLife() const = 0;
    /// Health, Score, Convert and Lucky.
    virtual std::array<double, 4> FamilyProbs() const = 0;
    virtual int32_t LimitedAutoBalance() const = 0;
    // Returned by value, so an implementation may build the list for the call. Callers that loop
    // over it should keep the result instead of asking again for each element.
    virtual List<Ref<BonusMission>> BonusMissions() const = 0;
    virtual RankModeType RankMode() const = 0;
    virtual int32_t Grade() const = 0;
    virtual Ref<GimmickGroup> GimmickGroupModel() const = 0;
};

/// Rules that their creator sets one by one, such as a streaming play's.
class InGameInfoMenualData : public Object, public IInGameInfo {
public:
    int64_t Code() const override { return code; }
    GameModeType GameMode() const override { return gameMode; }
    int32_t MusicDifficult() const override { return musicDifficult; }
    double NoteDrop() const override { return noteDrop; }
    int32_t MissPenalty() const override { return missPenalty; }
    int32_t MinLife() const override { return minLife; }
    std::array<double, 4> FamilyProbs() const override { return familyProbs; }
    int32_t LimitedAutoBalance() const override { return limitedAutoBalance; }
    List<Ref<BonusMission>> BonusMissions() const override { return bonusMissions; }
    RankModeType RankMode() const override { return rankMode; }
    int32_t Grade() const override { return grade; }
    Ref<GimmickGroup> GimmickGroupModel() const override { return gimmickGroup; }

    // The fields are public and unchecked: whatever the creator stores is what the getters above
    // return. One left unset reads as zero, an empty list, a null group, GameModeType::Normal or
    // RankModeType::Health.
    int64_t code = 0;
    GameModeType gameMode = GameModeType::Normal;
    int32_t musicDifficult = 0;
    double noteDrop = 0;
    int32_t missPenalty = 0;
    int32_t minLife = 0;
    // The braces zero the four values; without them a new object would hold indeterminate numbers.
    std::array<double, 4> familyProbs{};
    int32_t limitedAutoBalance = 0;
    List<Ref<BonusMission>> bonusMissions;
    RankModeType rankMode = RankModeType::Health;
    int32_t grade = 0;
    // Null until the creator sets it, so readers of GimmickGroupModel have to expect null.
    Ref<GimmickGroup> gimmickGroup;
};

/// A kind of gimmick note.
class Gimmick : public Core::ContentsSingleton<Gimmick> {
    // Service is private to the class, and this friendship gives InternalSingleton access to it.
    friend InternalSingleton;
    class Service;

public:
    static constexpr const char* BasePath = "gimmick/";

    explicit Gimmick(Ref<Domain::Asset::GimmickData> row) : assetModel(std::move(row)) {}

    // Null when the service is closed or the code is unknown, so callers need no IsOpened test of
    // their own.
    static Ref<Gimmick> Get(int64_t code);

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    // A disposed gimmick reports Gold, which is also a real type. Code() returning -1 tells the
    // two apart, as long as no row uses that code.
    Domain::Type::GimmickType Type() const { return assetModel ? assetModel->type : Domain::Type::GimmickType::Gold; }
    double Prob() const { return assetModel ? assetModel->prob : 0; }
    double IncreaseValue() const { return assetModel ? assetModel->increaseValue : 0; }
    int32_t MaxCount() const { return assetModel ? assetModel->maxCount : 0; }
    double GoodProb() const { return assetModel ? assetModel->goodProb : 0; }
    // The object may outlive its service through a Ref; the null tests in the getters keep it
    // readable then.
    void Dispose() { assetModel = nullptr; }

private:
    Ref<Domain::Asset::GimmickData> assetModel;
};

class Gimmick::Service : public Core::ISingleton {
public:
    void OpenSingleton() override;
    void CloseSingleton() override;

    // Keyed by the row's code, and filled when the service opens. Group constructors look gimmicks
    // up here, so it must be full before the first group is made.
    OrderedMap<int64_t, Ref<Gimmick>> map;
};

/// The gimmicks of the early and of the later part of a song.
class GimmickGroup : public Core::ContentsSingleton<GimmickGroup> {
    friend InternalSingleton;
    class Service;

public:
    static constexpr const char* BasePath = "gimmickGroup/";

    // Reads the row straight away, so it must not be null, and looks up its six gimmicks at the
    // same time.
    explicit GimmickGroup(Ref<Domain::Asset::GimmickGroupData> row);

    static Ref<GimmickGroup> Get(int64_t code);

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    void Dispose();

    // Each is null when the row names no gimmick for the place or the code was not found, so test
    // before use. All six become null on Dispose.
    Ref<Gimmick> EarlyGimmick1, EarlyGimmick2, EarlyGimmick3;
    Ref<Gimmick> LateGimmick1, LateGimmick2, LateGimmick3;

private:
    Ref<Domain::Asset::GimmickGroupData> assetModel;
};

class GimmickGroup::Service : public Core::ISingleton {
public:
    void OpenSingleton() override;
    void CloseSingleton() override;

    // Holds groups that already carry their resolved gimmicks; reopening the gimmick service alone
    // leaves these pointing to the old, disposed ones.
    OrderedMap<int64_t, Ref<GimmickGroup>> map;
};

/// Easier judgement for a player who keeps failing a stage. The code is the level.
class Autobalance : public Core::ContentsSingleton<Autobalance> {
    friend InternalSingleton;
    class Service;

public:
    static constexpr const char* BasePath = "autobalance/";

    // Needs a non-null row, since the fractions are computed from it during construction.
    explicit Autobalance(Ref<Domain::Asset::AutobalanceData> row);

    // This and the other static getters of the class go to the singleton without testing IsOpened,
    // unlike Gimmick::Get, so the service must be open first.
    static int DataCount();
    static List<Ref<Autobalance>> Datas();
    static Ref<Autobalance> GetData(int64_t code);
    /// The highest level at most `limitedLv` whose fail count the streak has reached; none when no level fits.
    static Ref<Autobalance> Find(int32_t failCount, int32_t limitedLv);

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    // The length of the failure streak from which the level applies; Find compares with it
    // inclusively, so a streak of exactly this number qualifies.
    int32_t StageFailCount() const { return assetModel ? assetModel->stageFailCount : 0; }
    /// Fractions, from the row's percentages.
    double TopPerfectIncrease() const { return topPerfectIncrease; }
    double TopGreateIncrease() const { return topGreateIncrease; }
    double BottomPerfectIncrease() const { return bottomPerfectIncrease; }
    double BottomGreateIncrease() const { return bottomGreateIncrease; }
    double MissPenaltyDecrease() const { return missPenaltyDecrease; }
    // Clears the row alone. The five fractions are copies and keep their values, while Code and
    // StageFailCount fall back to -1 and 0.
    void Dispose() { assetModel = nullptr; }

private:
    // Must stay declared before the fractions, whose initialisers in the constructor read it.
    Ref<Domain::Asset::AutobalanceData> assetModel;
    double topPerfectIncrease = 0, topGreateIncrease = 0, bottomPerfectIncrease = 0, bottomGreateIncrease = 0,
           missPenaltyDecrease = 0;
};

class Autobalance::Service : public Core::ISingleton {
public:
    void OpenSingleton() override;
    void CloseSingleton() override;

    // Keyed by level, so a second row for the same level is ignored.
    OrderedMap<int64_t, Ref<Autobalance>> map;
};

/// An extra objective of a stage.
class BonusMission : public Core::ContentsSingleton<BonusMission> {
    friend InternalSingleton;
    class Service;

public:
    using SkillCheckTimingType = Domain::Type::SkillCheckTimingType;

    // Parses the row's timing and condition texts once; later changes to the row would not reach
    // the parsed copies.
    explicit BonusMission(Ref<Domain::Asset::BonusMissionData> row);

    // Null when the service is closed or the code is unknown.
    static Ref<BonusMission> GetContent(int64_t code);

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    std::string Name() const;
    // Null after Dispose, so a caller that reads the row directly has to test it.
    const Ref<Domain::Asset::BonusMissionData>& AssetModel() const { return assetModel; }
    /// An unknown or empty name gives the first timing.
    const CellSkill::SkillCheckTiming& CheckTiming() const { return checkTiming; }
    // Refers to the mission's own member, so it is valid only as long as the mission lives, and
    // Dispose closes it. Keep the Ref while using it.
    const CellSkill::SkillCondition& Condition() const { return condition; }
    /// About the deck's cells.
    bool IsCellMission() const;
    /// About the outfit.
    bool IsClothesMission() const;
    /// The row's format with a word from the first condition item in its slot.
    std::string Description() const { return GetDescriptionText(); }
    std::string GetDescriptionText() const;
    // Closes the condition before it drops the row.
    void Dispose();

private:
    Ref<Domain::Asset::BonusMissionData> assetModel;
    CellSkill::SkillCheckTiming checkTiming;
    CellSkill::SkillCondition condition;
};

class BonusMission::Service : public Core::ISingleton {
public:
    void OpenSingleton() override;
    void CloseSingleton() override;

    // Owns the missions by row code. Closing the service disposes them, even those that a play's
    // mission list still refers to.
    OrderedMap<int64_t, Ref<BonusMission>> map;
};

/// What a result page says for an outcome. Its service holds no objects of its own.
class ResultShow : public Core::ContentsSingleton<ResultShow> {
    friend InternalSingleton;
    // Overrides nothing, so opening and closing are whatever the base does. Result rows are
    // wrapped by whoever constructs a ResultShow.
    class Service : public Core::ISingleton {};

public:
    // In the initialiser the outer name is the member and the inner one the parameter, which is
    // moved from. Code added to the body would see the emptied parameter under that name.
    explicit ResultShow(Ref<Domain::Asset::ResultShowData> row) : row(std::move(row)) {}

    // The method shares its name with the row type, hence the qualified type names throughout this
    // class: unqualified, the name would mean the method. Gives null after Dispose.
    const Ref<Domain::Asset::ResultShowData>& ResultShowData() const { return row; }
    void Dispose() { row = nullptr; }

private:
    Ref<Domain::Asset::ResultShowData> row;
};

}
