#pragma once

#include <string>

namespace Program::Model::Service::Content {

/// Throw-away nicknames for the accounts that the developer tools make: a name of the table with random digits
/// after it, up to the longest nickname the configuration allows. Main thread only.
class DummyNamePool {
public:
    /// Nothing checks it against the names given before: the digits make a repeat unlikely, and the server refuses
    /// one that is taken. With no longest nickname configured it is a bare name of the table.
    static std::string GetUniqueName();

    /// Of the names of the table, in UTF-16 units.
    static int MinLength();
    static int MaxLength();
    static int AverageLength();
};

}
