#pragma once

#include <string>
#include <typeinfo>

/// A type's name with its namespaces joined by dots, as the logs write it: "Program.Presents.Lobby".
std::string FullTypeName(const std::type_info& type);

/// A type's own name, without namespaces, enclosing classes or template arguments: "Lobby".
std::string ShortTypeName(const std::type_info& type);
