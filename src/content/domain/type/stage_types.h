#pragma once

namespace Program::Model::Domain::Type {

enum class DifficultType { None = -1, Easy, Normal, Hard };

enum class GimmickType { Gold, Hidden, Boom, Question };

enum class BonusMissionIconType { Note, Heart, Fever, Skill, Cell, Clothes };

}
