#pragma once

#include "features/season/model/raduv.h"

namespace Program::View::Extensions {

/// What the streaming screens show of a play's points. The rules live in the mode's model, which also adds the same
/// points to the season once the server has taken the play, so a screen never counts differently from the season.
class RaduvViewUtility {
public:
    using DifficultType = Model::Service::Content::Raduv::DifficultType;

    static UILocale::Data GetDifficultLocale(DifficultType difficult) {
        return Model::Service::Content::Raduv::GetDifficultLocale(difficult);
    }
    static int32_t GetDifficultScore(DifficultType difficult) {
        return Model::Service::Content::Raduv::GetDifficultScore(difficult);
    }
    static int32_t ComputeContributionScore(int32_t score) {
        return Model::Service::Content::Raduv::ComputeContributionScore(score);
    }
};

}
