#pragma once

#include <stdexcept>

namespace Pack::Music {

/// A mistake inside one line of a score. The reader adds the file and the line.
class NotationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}
