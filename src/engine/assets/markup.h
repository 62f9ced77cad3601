#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/fields.h"

namespace Engine {

/// Where something was written.
struct Origin {
    std::shared_ptr<const std::string> file;
    int line = 0;

    /// Throws a LoadException: "file:line: problem"; a MachineShortException when the machine is to blame.
    [[noreturn]] void Fail(const std::string& problem, bool isMachineShort = false) const;
};

/// An XML element that remembers where it and each of its attributes came from.
struct Markup {
    struct Attribute {
        std::string name;
        std::string value;
        Origin origin;

        /// Fails when the value does not suit the field, which must be of the Value kind.
        void ReadInto(const Field& field) const;
    };

    /// The root element. These throw a LoadException for a broken file.
    static Markup Parse(std::string_view xml, std::string_view fileName);
    /// Of the resource `path` plus ".xml".
    static std::optional<Markup> Load(std::string_view path);
    /// The parse of that file, shared with the earlier parse of the file of that name while it reads the same.
    static std::shared_ptr<const Markup> Parse(const ResourceFile& file);
    static Markup Require(std::string_view path);

    const Attribute* Find(std::string_view attributeName) const;
    /// Fails when it is missing.
    const Attribute& Get(std::string_view attributeName) const;
    /// Leaves the field as it is, and gives false, when the attribute is missing.
    bool Read(std::string_view attributeName, const Field& field) const;
    /// Fails at the first attribute with another name.
    void AllowOnly(std::initializer_list<std::string_view> attributeNames) const;

    void Set(const Attribute& attribute);
    void Remove(std::string_view attributeName);

    std::string name;
    std::vector<Attribute> attributes;
    std::vector<Markup> children;
    Origin origin;
};

}
