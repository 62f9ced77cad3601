#pragma once

#include <array>

#include "features/dressroom/model/clothes_slot.h"
#include "features/dressroom/screens/views/dressroom_views.h"
#include "play/rules/skill_types.h"
#include "runtime/ordered_set.h"

namespace Program::Model::Service::Content {
class BonusMission;
}

namespace Program::Presents::Helper {

/// The stage's dress conditions against an outfit: the mission panel's rows, whether all are met, how many one piece
/// meets (the list's order in mission mode) and which marks its entry shows. Only a mission's first condition counts;
/// one with none is skipped everywhere, and a condition that is not about clothes counts as met.
class BonusMissionOutfitCheck {
public:
    using MissionParam = View::Content::Dressroom::MainView::MissionParam;
    using Params = std::array<MissionParam, View::Content::Dressroom::MainView::MissionRows>;
    using PartsItems = Model::Service::Content::ClothesSlot::PartsItems;
    using Clothes = Model::Service::Content::Clothes;
    using Kind = Model::Domain::Type::SkillConditionType;

    /// The outfit under test, with its collected styles and hash tags.
    struct Outfit {
        const PartsItems& wearing;
        const OrderedSet<Clothes::StyleType>& styles;
        const OrderedSet<int64_t>& hashTags;
    };

    /// Which marks a list entry shows.
    struct Marks {
        bool style = false, hashTag1 = false, hashTag2 = false;
    };

    void SetMissions(List<Ref<Model::Service::Content::BonusMission>> value) { missions = std::move(value); }
    bool IsEmpty() const { return missions.IsEmpty(); }

    /// The n-th condition of a kind fills record n; a fourth of one kind finds no record and is left out. Fields
    /// that a record's kinds do not set keep what they held.
    void FillPanel(Params& params, const Outfit& outfit) const;
    bool IsMatched(const Outfit& outfit) const;
    int MatchMissionCount(const Clothes& clothes) const;
    Marks MarksOf(const Clothes& clothes) const;
    /// The first piece that a mission asks for by its code and that the catalogue holds, or nothing.
    Ref<Clothes> AskedPiece() const;

private:
    struct Condition {
        Kind kind;
        /// The compare value, truncated toward zero.
        int64_t value;
    };
    /// The first condition of each mission that has one, in mission order.
    List<Condition> Conditions() const;
    static bool Worn(const PartsItems& wearing, int64_t code);
    static bool NotDefaultAt(const PartsItems& wearing, int64_t part);

    List<Ref<Model::Service::Content::BonusMission>> missions;
};

}
