/*
 * Turns a story script into a scene template and its numbered texts. Parse gathers commands in a
 * pending line until speech completes it, then checks the header values, that labels are unique
 * and that jump targets exist. Compile hands the script to a Writer, which numbers the labels,
 * builds timed groups of actions for each line and lastly writes the XML. Each script line becomes
 * one state. Each action carries its data in two forms, JSON for records and attributes for
 * packaged views, and the script's packaged path decides which of them is written.
 */
#include "pack/stories/story_script.h"

#include <algorithm>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "pack/source_error.h"
#include "runtime/json/json.h"
#include "runtime/text/parse_number.h"

namespace Pack::Stories {

namespace {

/// The heroine's faces that the story's drawing of her has, by the game's face numbers.
const std::map<std::string, int, std::less<>> Faces = {
    {"basic", 0}, {"smile", 1}, {"laugh", 2}, {"sad", 4}, {"angry", 5}, {"shock", 6}, {"confuse", 7},
};

// A carriage return counts as blank, so a file with Windows line ends parses the same. Text made
// only of blanks gives an empty string; without that early return, substr would throw for a start
// of npos.
std::string Trim(std::string_view text) {
    const size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) return {};
    const size_t end = text.find_last_not_of(" \t\r");
    return std::string(text.substr(start, end - start + 1));
}

// Makes text fit for a double-quoted XML attribute. The single pass over the input never looks at
// its own output, so the ampersand of an entity is not escaped again. Callers must therefore
// escape a value exactly once.
std::string Escape(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Picture names that pass go unescaped into node names and sprite paths, so the allowed characters
// must stay free of those that XML treats specially. An empty name fails, as do capitals and
// hyphens.
bool IsPlainName(std::string_view name) {
    return !name.empty() && std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

int64_t Number(const Script& script, int line, std::string_view text) {
    const std::optional<int64_t> value = TryParseNumber<int64_t>(text);
    if (!value) throw SourceError(script.file, line, fmt::format("\"{}\" is not a number", text));
    return *value;
}

}

std::vector<std::string> Script::Backgrounds() const {
    std::vector<std::string> found;
    for (const Line& line : lines) {
        if (!line.background.empty() && std::ranges::find(found, line.background) == found.end()) {
            found.push_back(line.background);
        }
    }
    return found;
}

// Most commands describe the line still to come and collect in `pending`, while choices and jumps
// attach to the last finished line. Labels are checked only after the loop, because a choice may
// name a line further down.
Script Parse(const std::filesystem::path& file, const std::string& text) {
    Script script;
    script.file = file;
    Script::Line pending;
    std::istringstream input(text);
    std::string raw;
    int number = 0;
    // The reference points into script.lines, so it must be used before another line is pushed,
    // which may move the elements.
    auto lastLine = [&](std::string_view what) -> Script::Line& {
        if (script.lines.empty()) throw SourceError(file, number, fmt::format("{} comes after a line", what));
        return script.lines.back();
    };
    while (std::getline(input, raw)) {
        ++number;
        const std::string line = Trim(raw);
        if (line.empty() || line.starts_with('#')) continue;
        const size_t space = line.find(' ');
        // Only a space ends the command word: `bg park` gives `bg` and `park`. Without a space,
        // the whole line is the word and `rest` is empty.
        const std::string word = line.substr(0, space);
        const std::string rest = space == std::string::npos ? std::string() : Trim(line.substr(space + 1));
        if (word == "story") {
            script.name = rest;
        } else if (word == "packaged") {
            script.packagedPath = rest;
        } else if (word == "code") {
            script.code = Number(script, number, rest);
        } else if (word == "chapter") {
            script.chapter = Number(script, number, rest);
        } else if (word == "stage") {
            script.stage = Number(script, number, rest);
        } else if (word == "music") {
            script.music = rest;
        } else if (word == "=") {
            pending.label = rest;
        } else if (word == "bg") {
            if (!IsPlainName(rest)) throw SourceError(file, number, "a picture's name is lower case, digits and _");
            pending.background = rest;
        } else if (word == "face") {
            const auto face = Faces.find(rest);
            if (face == Faces.end()) throw SourceError(file, number, fmt::format("the heroine has no face \"{}\"", rest));
            pending.face = face->second;
        } else if (word == "show" || word == "hide") {
            // The named character gets 1 or 0. The default of -1 stays when a line has no such
            // command, and StateGroups then writes no action for that character.
            if (rest != "nuvo" && rest != "mallang") {
                throw SourceError(file, number,
                                  "only the heroine and the first cell come and go: show nuvo, hide mallang");
            }
            (rest == "nuvo" ? pending.nuvoVisible : pending.mallangVisible) = word == "show" ? 1 : 0;
        } else if (word == "sfx") {
            // Checks only the part before the last dot, so for `click_story.a` that is
            // `click_story`. What is stored is the full name, extension included.
            if (!IsPlainName(Trim(std::string_view(rest).substr(0, rest.rfind('.'))))) {
                throw SourceError(file, number, "a sound's name is lower case, digits and _, then its extension");
            }
            pending.sounds.push_back(rest);
        } else if (word == "event") {
            if (rest != "nickname") throw SourceError(file, number, "the only event is: event nickname");
            pending.nicknameEvent = true;
        } else if (word == "*") {
            // The first arrow splits the choice, so a caption cannot itself contain `->`. The
            // label starts two characters after it.
            const size_t arrow = rest.find("->");
            if (arrow == std::string::npos) throw SourceError(file, number, "a choice reads: * caption -> label");
            Script::Line& owner = lastLine("a choice");
            // Xml makes MaxChoices button nodes, and a choice refers to its button by position, so
            // a further choice would name a node that does not exist.
            if (static_cast<int>(owner.choices.size()) >= MaxChoices) {
                throw SourceError(file, number, fmt::format("a line has at most {} choices", MaxChoices));
            }
            owner.choices.push_back({Trim(rest.substr(0, arrow)), Trim(rest.substr(arrow + 2)), number});
        } else if (word == "->") {
            lastLine("a jump").jump = rest;
        } else if (const size_t colon = line.find(':'); colon != std::string::npos && colon > 0) {
            // The first colon divides speaker from text, so `누보: 3:00` says `3:00`. Command words
            // are tested earlier, so a line whose first word is a command is never taken as
            // speech, even with a colon in it.
            pending.speaker = Trim(line.substr(0, colon));
            pending.text = Trim(line.substr(colon + 1));
            pending.sourceLine = number;
            if (pending.text.empty()) throw SourceError(file, number, "a line says something");
            script.lines.push_back(std::move(pending));
            // Moving a line leaves its plain numbers in place, so without this reset a face or a
            // visibility would carry over to the next line.
            pending = {};
        } else {
            throw SourceError(file, number, fmt::format("unknown command \"{}\"", word));
        }
    }
    // Capitals are allowed here, unlike in picture names. The cast is needed because isalnum is
    // undefined for a negative char, which a byte of Korean text can be.
    const bool plainName = !script.name.empty() && std::ranges::all_of(script.name, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
    if (!plainName) {
        throw SourceError(file, 1, "a story begins with `story NAME`, a plain name");
    }
    // The code picks where the story's text ids start, 1000 apart: code 1 starts at 75001000 and
    // code 24999 at 99999000.
    if (script.code <= 0 || script.code >= 25000) throw SourceError(file, 1, "a story has a `code` from 1 to 24999");
    if (script.lines.empty()) throw SourceError(file, number, "a story has at least one line");
    if (script.lines.size() >= 500) throw SourceError(file, number, "a story has fewer than 500 lines");
    std::set<std::string> labels;
    for (const Script::Line& line : script.lines) {
        // Lines without a label all have an empty one, so these must not count as duplicates.
        if (!line.label.empty() && !labels.insert(line.label).second) {
            throw SourceError(file, line.sourceLine, fmt::format("the label \"{}\" is used twice", line.label));
        }
    }
    // Needs the full set of labels, since targets may lie ahead. The Writer looks targets up with
    // at(), which would throw out_of_range, without a source line, for one that is unknown.
    for (const Script::Line& line : script.lines) {
        if (!line.jump.empty() && !labels.contains(line.jump)) {
            throw SourceError(file, line.sourceLine, fmt::format("no line has the label \"{}\"", line.jump));
        }
        // An empty jump means that there is none, but an empty target of a choice is an error: the
        // set never holds an empty label.
        for (const Script::Choice& choice : line.choices) {
            if (!labels.contains(choice.target)) {
                throw SourceError(file, choice.line, fmt::format("no line has the label \"{}\"", choice.target));
            }
        }
    }
    return script;
}

namespace {

// Goes into the typing action and also into the time at which choices appear. Both must use the
// same value, or the choices would not match the end of the typing.
constexpr float TypingInterval = 0.04f;

/// One action, written either as a record or as a packaged view's data.
struct Action {
    int kind = 0;  // ActionType
    std::vector<std::string> targets;
    std::string fields;      // attributes of the packaged form
    std::string children;    // child elements of the packaged form
    std::string recordJson;  // the kind's JSON
    std::vector<std::pair<std::string, std::string>> extraEntries;  // (value, node) after the kind's entry
};

// Actions that share one start offset. StateGroups puts what happens at once in the first group
// and what waits for the typing in later ones.
struct Group {
    float offset = 0;
    std::vector<Action> actions;
};

// Element names of the packaged form, keyed by the kinds that StateGroups and its helpers set. The
// 8 from Custom falls to the default, so a new kind needs its own case here.
const char* KindElement(int kind) {
    switch (kind) {
        case 2: return "SetTextData";
        case 3: return "SetVisibleData";
        case 5: return "ShowButtonData";
        case 6: return "PlayBgmBuiltinData";
        case 7: return "PlaySfxBuiltinData";
        default: return "CustomActionData";
    }
}

// The type number of an action's record. The numbering skips 26: kind 5 gives 25, while kind 6
// gives 27.
int DataKey(int kind) { return kind <= 5 ? 20 + kind : 21 + kind; }

std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
    return out;
}

// Compiles one script in one Run: labels, pictures and the text counter build up in the members
// and are not reset. The script is held by reference and must outlive the Writer.
class Writer {
public:
    explicit Writer(const Script& script) : script(script) {}

    Compiled Run() {
        Compiled compiled{.name = script.name};
        for (size_t index = 0; index < script.lines.size(); ++index) {
            // Labels and pictures must be complete before the first call of StateGroups: a choice
            // may lead to a later line, and a line hides pictures that only later lines show. A
            // label's number is the index of its line, which is also the index of its state.
            if (!script.lines[index].label.empty()) labels[script.lines[index].label] = static_cast<int64_t>(index);
        }
        backgrounds = script.Backgrounds();
        std::vector<std::vector<Group>> states;
        for (size_t index = 0; index < script.lines.size(); ++index) states.push_back(StateGroups(index, compiled));
        compiled.xml = Xml(states);
        return compiled;
    }

private:
    // Ids follow the order of the calls: speaker, text, then captions, line by line. With code
    // 10001 the first three are 85001000, 85001001 and 85001002. Inserting a line thus shifts the
    // ids of the texts after it.
    int64_t Text(Compiled& compiled, const std::string& text) {
        const int64_t id = TextBase + script.code * 1000 + nextText++;
        compiled.texts[id] = text;
        return id;
    }

    // Refers to the text by id, so the words themselves stay out of the XML and need no escaping.
    // Both forms must say the same: `Typing` goes with 1 and `Immediate` with 0.
    Action SetText(const std::string& target, int64_t id, bool typing) {
        return {.kind = 2,
                .targets = {target},
                .fields = fmt::format(R"(LocaleKey="{}" PrintType="{}" TypingInterval="{}")", id,
                                      typing ? "Typing" : "Immediate", TypingInterval),
                .recordJson = Json::Object({{"lk", id}, {"pt", typing ? 1 : 0}, {"ti", TypingInterval}}).ToString()};
    }

    Action SetVisible(std::vector<std::string> targets, bool visible) {
        return {.kind = 3,
                .targets = std::move(targets),
                .fields = fmt::format(R"(Visible="{}" AutoHide="false")", visible ? "true" : "false"),
                .recordJson = Json::Object({{"vis", visible}, {"aut", false}}).ToString()};
    }

    Action Custom(int type, float value) {
        return {.kind = 8,
                .fields = fmt::format(R"(customType="{}" values="{}")", type, value),
                .recordJson = Json::Object({{"ct", type}, {"vs", Json::Array({value})}}).ToString()};
    }

    // Builds what happens in one line's state. The first group holds music, picture, characters,
    // face, sounds and the two texts; the nickname question and the choices follow in delayed
    // groups. The order matters, because Xml numbers the actions as they stand here. The texts are
    // added to `compiled` on the way.
    std::vector<Group> StateGroups(size_t index, Compiled& compiled) {
        const Script::Line& line = script.lines[index];
        Group now{.offset = 0};
        if (index == 0 && !script.music.empty()) {
            // The path is escaped in `fields`, which enter the XML as they are, but left raw in
            // the JSON, which Xml escapes as a whole. Escaping it here too would do so twice.
            now.actions.push_back({.kind = 6,
                                   .fields = fmt::format(R"(BgmPath="{}" IsPlay="true" Loop="true")", Escape(script.music)),
                                   .recordJson = Json::Object({{"bgm", script.music}, {"play", true}, {"loop", true}})
                                                     .ToString()});
        }
        // Hides all the story's other pictures and not just the previous one, because jumps and
        // choices leave open which line came before. With a single picture `others` is empty and
        // the hiding action is left out.
        if (!line.background.empty()) {
            std::vector<std::string> others;
            for (const std::string& background : backgrounds) {
                if (background != line.background) others.push_back("bg_" + background);
            }
            if (!others.empty()) now.actions.push_back(SetVisible(others, false));
            now.actions.push_back(SetVisible({"bg_" + line.background}, true));
        }
        if (line.nuvoVisible >= 0) now.actions.push_back(SetVisible({"nuvo"}, line.nuvoVisible == 1));
        if (line.mallangVisible >= 0) now.actions.push_back(SetVisible({"mallang"}, line.mallangVisible == 1));
        if (line.face >= 0) now.actions.push_back(Custom(0, static_cast<float>(line.face)));
        if (!line.sounds.empty()) {
            Json sounds = Json::Array();
            std::string listed;
            for (const std::string& sound : line.sounds) {
                sounds.Add(sound);
                listed += (listed.empty() ? "" : ", ") + Escape(sound);
            }
            now.actions.push_back({.kind = 7,
                                   .fields = fmt::format(R"(sfxs="{}")", listed),
                                   .recordJson = Json::Object({{"sfxs", sounds}}).ToString()});
        }
        now.actions.push_back(SetText("speaker", Text(compiled, line.speaker), false));
        now.actions.push_back(SetText("line", Text(compiled, line.text), true));
        std::vector<Group> groups{now};
        // The choices, and the question of the player's name, come once the line has been typed.
        const auto characters = std::count_if(line.text.begin(), line.text.end(),
                                              [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
        // UTF-8 continuation bytes are not counted, so this counts code points: `안녕!` has 7 bytes
        // but 3 characters, which gives 3 * 0.04 + 0.2 = 0.32. Counting bytes would delay the
        // choices in Korean lines far too long.
        const float typed = static_cast<float>(characters) * TypingInterval + 0.2f;
        if (line.nicknameEvent) groups.push_back({.offset = typed, .actions = {SetVisible({"nicknameEvent"}, true)}});
        if (!line.choices.empty()) {
            Group later{.offset = typed};
            // One action covers all buttons of the line, with `hdc` as their number. Each choice
            // adds a Header for the packaged form and an entry for the record; the two must carry
            // the same caption, jump and button.
            Action buttons{.kind = 5, .targets = {"choices"}};
            buttons.recordJson = Json::Object({{"hdc", static_cast<int32_t>(line.choices.size())}}).ToString();
            for (size_t choice = 0; choice < line.choices.size(); ++choice) {
                const int64_t caption = Text(compiled, line.choices[choice].caption);
                const int64_t jump = labels.at(line.choices[choice].target);
                const std::string button = fmt::format("choice{}", choice);
                buttons.children += fmt::format(R"(<Header LocaleKey="{}" JumpStateId="{}" PrimaryObject="{}"/>)",
                                                caption, jump, button);
                buttons.extraEntries.emplace_back(
                    Json::Object({{"lk", caption}, {"js", jump}, {"at", 0}}).ToString(), button);
            }
            later.actions.push_back(std::move(buttons));
            groups.push_back(std::move(later));
        }
        return groups;
    }

    // An explicit jump comes first, even on a line with choices. -1 stands for no next state:
    // three plain lines give 1, 2 and -1.
    int64_t NextIndex(size_t index) const {
        const Script::Line& line = script.lines[index];
        if (!line.jump.empty()) return labels.at(line.jump);
        // A line with choices goes where the choice says; after the last line the story ends.
        if (!line.choices.empty() || index + 1 >= script.lines.size()) return -1;
        return static_cast<int64_t>(index + 1);
    }

    // Builds the records and the state nodes in one walk over the states. Records are gathered for
    // a packaged story too, but only the other form puts them into the XML. The node names written
    // here must match those used in records and action targets.
    std::string Xml(const std::vector<std::vector<Group>>& states) {
        const bool packaged = !script.packagedPath.empty();
        std::string records;
        // Writes one record, keeping the order of its entries. Each entry pairs a value with a
        // node, and either may be empty. Only the value is escaped, so nodes must be names that
        // need no escaping.
        auto record = [&records](int type, const std::vector<std::pair<std::string, std::string>>& entries) {
            records += fmt::format(R"(<asset type="{}">)", type);
            for (const auto& [value, node] : entries) {
                records += fmt::format(R"(<data value="{}"{}/>)", Escape(value),
                                       node.empty() ? "" : fmt::format(R"( component="{}")", node));
            }
            records += "</asset>\n";
        };
        std::string stateNodes;
        record(10, {{"ctr", "controller"},
                    {Json::Object({{"mjid", script.chapter}, {"mnid", script.stage}}).ToString(), ""}});
        record(11, {{"seq", "sequencer"}, {"nsl", "launcher"}, {"ssb", "skipState"},
                    {Json::Object({{"fsidx", 0}}).ToString(), ""}});
        // The counts in the JSON match the entries after it: `dic` 2 the two kept nodes, `tgc` 1
        // the one tag. The packaged TheaterView repeats both lists, so a change here must be made
        // there as well.
        const std::vector<std::string> kept = {"box", "nuvo"};
        std::vector<std::pair<std::string, std::string>> theater = {
            {"tht", "theater"}, {Json::Object({{"ad", true}, {"dic", 2}, {"tgc", 1}}).ToString(), ""}};
        for (const std::string& node : kept) theater.emplace_back("", node);
        theater.emplace_back("nuvo", "nuvo");
        record(13, theater);
        for (size_t index = 0; index < states.size(); ++index) {
            const std::string node = fmt::format("state{}", index);
            const int64_t next = NextIndex(index);
            record(12, {{"stt", node},
                        {Json::Object({{"idx", static_cast<int64_t>(index)}, {"nidx", next}, {"arn", false}}).ToString(),
                         ""}});
            std::string groupsXml;
            // Counts on through all groups of the state. A line yields at most 11 actions, so
            // index * 100 + actionIndex stays unique: action 2 of state 3 has the id 302.
            int actionIndex = 0;
            for (const Group& group : states[index]) {
                groupsXml += fmt::format(R"(<ActionDataList Offset="{}">)", group.offset);
                for (const Action& action : group.actions) {
                    std::vector<std::pair<std::string, std::string>> entries = {
                        {"act", node},
                        {Json::Object({{"idx", actionIndex},
                                       {"id", static_cast<int64_t>(index * 100 + actionIndex)},
                                       {"ofs", group.offset},
                                       {"at", action.kind},
                                       {"tgc", static_cast<int32_t>(action.targets.size())}})
                             .ToString(),
                         ""}};
                    // The `tgc` above gives the number of target entries. They come before the
                    // kind's own JSON, and the extra entries, such as those of the choices, come
                    // after it.
                    for (const std::string& target : action.targets) entries.emplace_back("tg", target);
                    entries.emplace_back(action.recordJson, "");
                    for (const auto& extra : action.extraEntries) entries.push_back(extra);
                    record(DataKey(action.kind), entries);
                    groupsXml += fmt::format(R"(<{0} Index="{1}" Offset="{2}"{3} {4}>{5}</{0}>)", KindElement(action.kind),
                                             actionIndex, group.offset,
                                             action.targets.empty() ? "" : fmt::format(R"( Targets="{}")", Join(action.targets)),
                                             action.fields, action.children);
                    ++actionIndex;
                }
                groupsXml += "</ActionDataList>";
            }
            if (packaged) {
                stateNodes += fmt::format(
                    R"(      <Node name="{}"><View.StateView><data Index="{}" NextIndex="{}" AutoRunNext="false">{}</data></View.StateView></Node>)"
                    "\n",
                    node, index, next, groupsXml);
            } else {
                stateNodes += fmt::format(R"(      <Node name="{}"/>)" "\n", node);
            }
        }
        std::string pictures;
        for (const std::string& background : backgrounds) {
            pictures += fmt::format(R"(      <Image name="bg_{0}" stretch="all" sprite="story/{0}" active="false"/>)" "\n",
                                    background);
        }
        std::string xml = fmt::format(R"(<Node name="{}" stretch="all">)" "\n", Escape(script.name));
        if (!packaged) xml += "<ManagedAssetBundle>\n" + records + "</ManagedAssetBundle>\n";
        xml += R"(  <Node name="controller" stretch="all">)" "\n";
        if (packaged) {
            xml += fmt::format(R"(    <ControllerView><data MajorId="{}" MinorId="{}"/></ControllerView>)" "\n",
                               script.chapter, script.stage);
        }
        xml += R"(    <Node name="theater" stretch="all">)" "\n";
        if (packaged) {
            xml += R"(      <TheaterView><data AutoDisable="true" DisableIgnores="box, nuvo">)"
                   R"(<TagData Target="nuvo" Tag="nuvo"/></data></TheaterView>)" "\n";
        }
        // Later siblings lie above earlier ones, so the pictures must come first to stay behind
        // the characters and the line box.
        xml += pictures;
        xml += R"(      <Use template="story/mallang" name="mallang"/>)" "\n";
        xml += R"(      <Use template="story/heroine" name="nuvo"/>)" "\n";
        xml += R"(      <Use template="story/line_box" name="box"/>)" "\n";
        xml += R"(      <TutorialEventView name="nicknameEvent" eventType="onEnterInputNickname" active="false"/>)" "\n";
        xml += "    </Node>\n";
        xml += R"(    <Node name="sequencer" stretch="all">)" "\n";
        if (packaged) {
            xml += R"(      <SequencerView><data NextStateLauncher="launcher" SkipStateButton="skipState" FirstStateIndex="0"/></SequencerView>)"
                   "\n";
        }
        xml += R"(      <Node name="states">)" "\n" + stateNodes + "      </Node>\n";
        xml += R"(      <Use template="story/tap" name="skipState" active="false"/>)" "\n";
        xml += R"(      <Use template="story/tap" name="launcher" active="false" mark="true"/>)" "\n";
        // Over the heroine's dress and below her face, above the line box.
        constexpr int ChoiceTop = -60;
        // All the buttons exist in every story and start inactive, at -60, -240 and -420. Their
        // names must match the `choice0` to `choice2` that StateGroups gives to the choices.
        for (int choice = 0; choice < MaxChoices; ++choice) {
            xml += fmt::format(
                R"(      <Use template="story/choice" name="choice{0}" at="0 {1}" active="false"/>)" "\n", choice,
                ChoiceTop - choice * 180);
        }
        // Above the two taps, so that an answer can be picked while its line waits.
        xml += R"(      <Node name="choices" stretch="all"/>)" "\n";
        xml += "    </Node>\n  </Node>\n</Node>\n";
        return xml;
    }

    const Script& script;
    std::map<std::string, int64_t> labels;
    std::vector<std::string> backgrounds;
    int nextText = 0;
};

}

// Expects a script that Parse has accepted. The temporary Writer ends with this statement, so its
// reference to `script` cannot outlast the argument.
Compiled Compile(const Script& script) { return Writer(script).Run(); }

}
