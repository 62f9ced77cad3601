#pragma once

#include <string>

#include "features/ranking/model/rank_statistics.h"
#include "runtime/format.h"
#include "runtime/task.h"
#include "tools/loadtest/routine_marks.h"
#include "tools/loadtest/stress_bot.h"

namespace Program::Test {

/// The ranking walks of players, cells and clubs: pages asked by offset, one at a time, each offset a player ranking's
/// page further on, until a bound or a page without a row.
template <class Rows>
Task WalkPages(Handle<StressBot> bot, std::string name, int64_t bound) {
    using Model::Service::Content::RankStatistics;
    bot->SetStatus(name);
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    for (int32_t offset = 0; offset < bound && !marks->empty; offset += RankStatistics::DisplaySize()) {
        marks->done = false;
        bot->SetStatus(Format("{0} {1} Start", name, offset));
        Rows::GetList(offset, [marks, bot, name, offset](int result, auto rows) {
            if (result == 0) {
                if (!rows || rows->IsEmpty()) marks->empty = true;
                marks->done = true;
            } else if (bot) {
                bot->SetError(Format("{0} {1} Except", name, offset), result);
            }
        });
        while (!marks->done) co_await NextFrame();
        bot->SetStatus(Format("{0} {1} Complete", name, offset));
    }
    bot->SetStatus(name + " Complete");
}

}
