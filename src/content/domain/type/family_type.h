#pragma once

namespace Program::Model::Domain::Type {

/// The family of a cell's skill, and of a note.
enum class FamilyType { Normal = -1, Health, Score, Convert, Lucky, Rainbow = 98, Bonus = 99 };

namespace FamilyHelper {

/// Whether it is one of the four families that cells belong to.
constexpr bool IsFamilyType(FamilyType family) { return family >= FamilyType::Health && family <= FamilyType::Lucky; }

}

}
