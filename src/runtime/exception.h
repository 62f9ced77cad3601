#pragma once

#include <exception>
#include <source_location>
#include <string>
#include <typeinfo>

/// The base of every failure that the game throws. Logs print its type name, its message and where it was thrown.
class Exception : public std::exception {
public:
    explicit Exception(std::string message, std::source_location origin = std::source_location::current());

    /// The class's name without its namespaces, such as "FormatException".
    std::string TypeName() const;
    const std::string& Message() const { return message; }
    /// "at file:line".
    std::string Origin() const;
    const char* what() const noexcept override { return message.c_str(); }

private:
    std::string message;
    std::source_location origin;
};

/// Declares an exception class that adds nothing to its base but a name.
#define NUVO_EXCEPTION(Name, Base)                                                                        \
    class Name : public Base {                                                                            \
    public:                                                                                               \
        explicit Name(std::string message, std::source_location origin = std::source_location::current()) \
            : Base(std::move(message), origin) {}                                                         \
    }

NUVO_EXCEPTION(ArgumentException, Exception);
NUVO_EXCEPTION(ArgumentNullException, ArgumentException);
NUVO_EXCEPTION(ArgumentOutOfRangeException, ArgumentException);
NUVO_EXCEPTION(DivideByZeroException, Exception);
NUVO_EXCEPTION(FormatException, Exception);
NUVO_EXCEPTION(InvalidCastException, Exception);
NUVO_EXCEPTION(InvalidOperationException, Exception);
NUVO_EXCEPTION(IOException, Exception);
NUVO_EXCEPTION(KeyNotFoundException, Exception);
NUVO_EXCEPTION(NotSupportedException, Exception);
NUVO_EXCEPTION(NullReferenceException, Exception);
NUVO_EXCEPTION(OverflowException, Exception);

/// "TypeName: message", for our exceptions and the standard library's alike.
std::string Describe(const std::exception& exception);

/// Where `exception` was thrown; empty when it is not one of ours.
std::string OriginOf(const std::exception& exception);
