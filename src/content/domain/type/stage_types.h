#pragma once

namespace Program::Model::Domain::Type {

enum class DifficultType { None = -1, Easy, Normal, Hard };

/// The progress of a chapter, a map or a stage.
enum class OpenType { Lock, Open, Clear };

/// The mode of a play.
enum class GameModeType { Normal, Rank, Streaming, Radadudir };

enum class GimmickType { Gold, Hidden, Boom, Question };

enum class BonusMissionIconType { Note, Heart, Fever, Skill, Cell, Clothes };

}
