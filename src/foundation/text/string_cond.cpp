#include "foundation/text/string_cond.h"

#include "runtime/format.h"
#include "runtime/text/strings.h"

namespace Extension {
namespace {

template <class T>
bool AllHold(const List<T>& parts, std::string_view content) {
    return !parts.Exists([&](const T& part) { return !part.Evaluate(content); });
}

template <class T>
std::string ArrayText(const std::optional<List<T>>& parts) {
    return parts ? "[" + JoinValues(", ", *parts) + "]" : "null";
}

template <class T>
T& Present(std::optional<T>& value) {
    return value ? *value : value.emplace();
}

}

bool StringCond::Keyword::Evaluate(std::string_view content) const {
    if (!value) return false;
    switch (cond) {
        case Cond::Prefix: return content.starts_with(*value);
        case Cond::Suffix: return content.ends_with(*value);
        case Cond::Contains: return ContainsText(content, *value);
        case Cond::Exclude: return !ContainsText(content, *value);
    }
    return false;
}

std::string StringCond::Keyword::ToString() const {
    return Format(R"({{"value": {0}, "cond": "{1}"}})", value ? '"' + *value + '"' : "null", cond);
}

void StringCond::Keyword::DescribeFields(Engine::Fields& described) {
    described.Add("value, cond", {Present(value), cond});
}

bool StringCond::Chunk::Evaluate(std::string_view content) const {
    if (!keywords) return false;
    if (oper == Operator::And) return AllHold(*keywords, content);
    return oper == Operator::Or && keywords->Exists([&](const Keyword& keyword) { return keyword.Evaluate(content); });
}

std::string StringCond::Chunk::ToString() const {
    return Format(R"({{"keywords": {0}, "oper": "{1}"}})", ArrayText(keywords), oper);
}

void StringCond::Chunk::DescribeFields(Engine::Fields& described) {
    described.Add("keywords, oper", {Present(keywords), oper});
}

bool StringCond::Evaluate(std::string_view content) const { return chunks && AllHold(*chunks, content); }

std::string StringCond::ToString() const { return Format(R"({{"chunks": {0}}})", ArrayText(chunks)); }

void StringCond::DescribeFields(Engine::Fields& described) { described.Add("chunks", {Present(chunks)}); }

}
