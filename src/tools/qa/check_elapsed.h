#pragma once

#include <string>

namespace Program::Dev {

/// Times a block of work and warns when it took `epsilon` seconds or longer, by the frame loop's real clock:
///
///     CheckElapsed check("chart load", 0.05f);  ...  check.Dispose();
class CheckElapsed {
public:
    CheckElapsed(std::string token, float epsilon);

    void Dispose();

    std::string token;
    float epsilon;

private:
    float start;
};

}
