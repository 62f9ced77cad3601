#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/fields.h"

namespace Extension {

/// A condition on a text: all of its chunks must hold, and a chunk joins its keywords by And or by Or.
/// A part whose list or text was never set holds for nothing; one that comes from a scene file is always set.
struct StringCond {
    struct Keyword {
        enum class Cond { Prefix, Suffix, Contains, Exclude };

        bool Evaluate(std::string_view content) const;
        std::string ToString() const;
        void DescribeFields(Engine::Fields& described);

        std::optional<std::string> value;
        Cond cond = Cond::Prefix;
    };

    struct Chunk {
        enum class Operator { And, Or };

        bool Evaluate(std::string_view content) const;
        std::string ToString() const;
        void DescribeFields(Engine::Fields& described);

        std::optional<List<Keyword>> keywords;
        Operator oper = Operator::And;
    };

    bool Evaluate(std::string_view content) const;
    /// One line for logs, much like JSON.
    std::string ToString() const;
    void DescribeFields(Engine::Fields& described);

    std::optional<List<Chunk>> chunks;
};

}
