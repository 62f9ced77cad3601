/*
 * Turns XML into a tree of Markup values that know their file and line, and gives checked access
 * to their attributes. Parse lets pugixml read the text, then Converter copies names and values
 * out, so the tree does not depend on the parser's document. Problems go to Origin::Fail, which
 * puts the place in front of the message and throws. Parses of resource files are kept by file
 * name until Phase::Close.
 */
#include "engine/assets/markup.h"

#include <map>
#include <new>

#include <pugixml.hpp>

#include "engine/scene/world.h"

namespace Engine {
namespace {

// Convert calls itself for each level, so this bounds its use of the stack. The root has depth 0;
// an element at depth 65 is refused.
constexpr int MaxDepth = 64;

class Converter {
public:
    Converter(std::string_view xml, std::string_view fileName) : file(std::make_shared<std::string>(fileName)) {
        // Collected in rising order, which the binary search in At needs.
        for (size_t at = xml.find('\n'); at != xml.npos; at = xml.find('\n', at + 1)) lineEnds.push_back(at);
    }

    Origin At(ptrdiff_t offset) const {
        return {file, static_cast<int>(std::ranges::lower_bound(lineEnds, offset) - lineEnds.begin()) + 1};
    }

    Markup Convert(pugi::xml_node source, int depth) const {
        Markup element{.name = source.name(), .origin = At(source.offset_debug())};
        // With its default options the parser drops comments and blank text, so what is left
        // beside elements is real text or CDATA.
        if (source.type() != pugi::node_element) element.origin.Fail("text belongs in an attribute");
        if (depth > MaxDepth) element.origin.Fail("elements are nested too deeply");
        for (pugi::xml_attribute attribute : source.attributes()) {
            // The parser leaves names where they lie in its copy of the text.
            const Origin origin = At(source.offset_debug() + (attribute.name() - source.name()));
            // The parser accepts repeated names. Only the attributes copied so far are searched,
            // so the second one gets the blame.
            if (element.Find(attribute.name())) origin.Fail(std::string(attribute.name()) + " is given twice");
            element.attributes.push_back({attribute.name(), attribute.value(), origin});
        }
        for (pugi::xml_node child : source.children()) element.children.push_back(Convert(child, depth + 1));
        return element;
    }

private:
    std::shared_ptr<const std::string> file;
    std::vector<ptrdiff_t> lineEnds;
};

struct ParsedFile {
    // The text that was parsed, kept to notice when a file of the same name has other content.
    std::string bytes;
    std::shared_ptr<const Markup> markup;
};

/// By the file's name, which says where it was found: a bundle's own, or the game's.
std::map<std::string, ParsedFile>& ParsedFiles() {
    // Never destroyed, so it stays usable while other static objects are being torn down.
    static auto& parsed = *new std::map<std::string, ParsedFile>;
    return parsed;
}

const PhaseHook forgetParsed(Phase::Close, [] { ParsedFiles().clear(); });

}

void Origin::Fail(const std::string& problem, bool isMachineShort) const {
    std::string message = (file ? *file : "") + ":" + std::to_string(line) + ": " + problem;
    if (isMachineShort) throw MachineShortException(std::move(message));
    throw LoadException(std::move(message));
}

void Markup::Attribute::ReadInto(const Field& field) const {
    bool isRead = false;
    try {
        isRead = field.type->parse && field.type->parse(field.address, value);
    } catch (const MachineShortException& exception) {
        // The two kinds of shortage must be caught before std::exception, or a lack of memory
        // would be reported as a mistake in the file.
        origin.Fail(name + ": " + exception.what(), true);
    } catch (const std::bad_alloc& exception) {
        origin.Fail(name + ": " + exception.what(), true);
    } catch (const std::exception& exception) {
        origin.Fail(name + ": " + exception.what());
    }
    // Stands outside the try block, so that this exception is not caught and wrapped a second
    // time. A type without a parse function ends here too.
    if (!isRead) origin.Fail("unknown or malformed value in " + name + "=\"" + value + "\"");
}

Markup Markup::Parse(std::string_view xml, std::string_view fileName) {
    const Converter converter(xml, fileName);
    pugi::xml_document document;
    // The encoding is fixed, so the text is not converted and the parser's offsets fit the line
    // ends counted in xml.
    const auto result = document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) converter.At(result.offset).Fail(result.description());
    if (const pugi::xml_node second = document.document_element().next_sibling()) {
        converter.At(second.offset_debug()).Fail("a file has one root element");
    }
    return converter.Convert(document.document_element(), 0);
}

std::optional<Markup> Markup::Load(std::string_view path) {
    const std::optional<ResourceFile> file = Resources::Read(path, {".xml"});
    return file ? std::optional(Parse(file->bytes, file->name)) : std::nullopt;
}

std::shared_ptr<const Markup> Markup::Parse(const ResourceFile& file) {
    ParsedFile& parsed = ParsedFiles()[file.name];
    // A new entry has no markup yet, and stays so if its parse throws, so the next call tries
    // again.
    if (!parsed.markup || parsed.bytes != file.bytes) {
        auto markup = std::make_shared<const Markup>(Parse(file.bytes, file.name));
        // Replaced only once the parse has succeeded. Those who hold the earlier markup keep it
        // unchanged.
        parsed = {file.bytes, std::move(markup)};
    }
    return parsed.markup;
}

Markup Markup::Require(std::string_view path) {
    std::optional<Markup> root = Load(path);
    if (!root) throw LoadException(std::string(path) + ".xml: there is no such file");
    return std::move(*root);
}

const Markup::Attribute* Markup::Find(std::string_view attributeName) const {
    const auto found = std::ranges::find(attributes, attributeName, &Attribute::name);
    // Points into the vector, so it is good only until Set or Remove changes the attributes.
    return found == attributes.end() ? nullptr : &*found;
}

const Markup::Attribute& Markup::Get(std::string_view attributeName) const {
    const Attribute* attribute = Find(attributeName);
    if (!attribute) origin.Fail("<" + name + "> needs the attribute " + std::string(attributeName));
    return *attribute;
}

bool Markup::Read(std::string_view attributeName, const Field& field) const {
    const Attribute* attribute = Find(attributeName);
    if (attribute) attribute->ReadInto(field);
    // Tells only whether the attribute is there; a bad value has already thrown.
    return attribute;
}

void Markup::AllowOnly(std::initializer_list<std::string_view> attributeNames) const {
    for (const Attribute& attribute : attributes) {
        if (std::ranges::count(attributeNames, attribute.name) == 0) {
            attribute.origin.Fail("<" + name + "> has no attribute " + attribute.name);
        }
    }
}

void Markup::Set(const Attribute& attribute) {
    // Keeps names unique and moves the attribute to the end. The argument must not be one of this
    // element's own attributes, as it would be erased before it is copied.
    Remove(attribute.name);
    attributes.push_back(attribute);
}

void Markup::Remove(std::string_view attributeName) {
    std::erase_if(attributes, [&](const Attribute& attribute) { return attribute.name == attributeName; });
}

}
