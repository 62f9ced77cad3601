#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "content/domain/asset/chapter_data.h"
#include "content/domain/asset/stage_data.h"
#include "features/stage/model/mission_rule.h"
#include "runtime/ordered_map.h"

namespace Program::Server {

/// The story mode as the stand-in judges it, from the same sheets as the client's: the chapters and their stages, what
/// each bonus mission asks, and the trophy rewards.
class StageBook {
public:
    using StageData = Model::Domain::Asset::StageData;
    using ChapterData = Model::Domain::Asset::ChapterData;
    using TrophyRewardData = Model::Domain::Asset::TrophyRewardData;
    using Mission = std::optional<Model::Service::Content::MissionRule::Item>;

    struct Stage {
        Ref<StageData> row;
        /// 0 for a stage outside the chapters, such as the first lesson.
        int32_t chapterNumber = 0;
        /// The first condition item of each bonus mission, in the stage's order; none for a mission without one.
        List<Mission> missions;
        /// The most gold that the gimmick notes of its play can give.
        int32_t gimmickGoldCap = 0;
    };

    /// From the content tree that nuvo-pack wrote. Without one, or without the sheets, a book without stages.
    static std::shared_ptr<const StageBook> Read(const std::filesystem::path& contentFolder);

    /// Null for a code that names no stage.
    const Stage* FindStage(int64_t code) const;
    /// Null for a code that names no chapter.
    Ref<ChapterData> FindChapter(int64_t code) const { return chapters.GetOrDefault(code); }
    /// The chapters in the order of their numbers.
    const List<Ref<ChapterData>>& Chapters() const { return chaptersInOrder; }
    /// The stages of one map, in the order of their numbers.
    List<const Stage*> MapStages(int64_t chapterId, int32_t difficult) const;
    /// The rewards in the order of the sheet, which is the order in which they are taken.
    const List<Ref<TrophyRewardData>>& TrophyRewards() const { return trophyRewards; }

private:
    /// Throws when a listed sheet cannot be read.
    static std::shared_ptr<StageBook> ReadSheets(const std::filesystem::path& contentFolder);

    OrderedMap<int64_t, Stage> stages;
    OrderedMap<int64_t, Ref<ChapterData>> chapters;
    List<Ref<ChapterData>> chaptersInOrder;
    List<Ref<TrophyRewardData>> trophyRewards;
};

}
