#pragma once

#include "runtime/exception.h"

namespace SEQ {

/// A chart or a sequencer could not be opened.
class SeqException : public Exception {
public:
    SeqException(int result, std::string message, std::exception_ptr inner = nullptr,
                 std::source_location origin = std::source_location::current())
        : Exception(std::move(message), origin), result(result), inner(std::move(inner)) {}

    /// The library's code, or -1 when the inner exception stopped the open.
    int Result() const { return result; }
    const std::exception_ptr& InnerException() const { return inner; }

private:
    int result;
    std::exception_ptr inner;
};

}
