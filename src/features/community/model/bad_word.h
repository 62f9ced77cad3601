#pragma once

#include "content/domain/asset/word_filter_data.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"

namespace Program::Model::Service::Content {

/// The words that typed texts may not hold: a general list for names and descriptions, and a chat list. Patterns are
/// regular expressions matched without regard to case; one that does not compile counts as found, so that a broken
/// row blocks rather than lets anything through.
class BadWord : public Core::ContentsSingleton<BadWord> {
    friend InternalSingleton;
    class Service;

public:
    explicit BadWord(const Domain::Asset::BadWordData& row);

    static bool HasBadWord(const std::string& input);
    static std::string ReplaceBadWord(const std::string& input, const std::string& replace);
    static bool HasBadChatWord(const std::string& input);
    static std::string ReplaceBadChatWord(const std::string& input, const std::string& replace);

    int64_t Code() const { return code; }
    /// The sheet's text without its stars, in lower case.
    const std::string& Text() const { return text; }
    bool IsStrict() const { return strict; }
    void Dispose();

private:
    int64_t code = -1;
    std::string text;
    bool strict = false;
};

class BadWord::Service : public Core::ISingleton, public Core::ContentsListBase<BadWord> {
public:
    OrderedMap<int64_t, Ref<Domain::Asset::BadChatWordData>> badChatWords;

private:
    void OpenSingleton() override;
    void CloseSingleton() override;
};

/// The emoji of the game's own picker, so that they can be found in typed text and taken out of it.
class Emoji : public Core::ContentsSingleton<Emoji> {
    friend InternalSingleton;
    class Service;

public:
    explicit Emoji(const Domain::Asset::EmojiData& row) : code(row.code), emojiStr(row.emoji) {}

    static bool IsEmoji(const std::string& str);
    static bool ContainEmoji(const std::string& str);
    static std::string ReplaceEmoji(const std::string& str, const std::string& replace);

    int64_t Code() const { return code; }
    const std::string& EmojiStr() const { return emojiStr; }
    void Dispose() {
        code = -1;
        emojiStr.clear();
    }

private:
    int64_t code = -1;
    std::string emojiStr;
};

class Emoji::Service : public Core::ISingleton, public Core::ContentsListBase<Emoji> {
    void OpenSingleton() override;
    void CloseSingleton() override;
};

}
