#pragma once

#include <string>

#include "runtime/task.h"

namespace Program::View {

/// What the keyboard is for. A phone shows keys to suit; here the pad kinds take digits only.
enum class KeyboardType {
    Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, NamePhonePad, EmailAddress, Social, Search,
};

/// One opening of the platform's keyboard. On the desktop the player types through the input method: Return ends a
/// one-line text, Escape cancels.
class TouchScreenKeyboard : public Object {
public:
    enum class Status { Visible, Done, Canceled };

    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    Status GetStatus() const { return status; }
    bool Active() const { return status == Status::Visible; }
    KeyboardType Type() const { return type; }
    bool Multiline() const { return multiline; }
    bool Secure() const { return secure; }
    /// Takes the keyboard away; the text stays as it is.
    void Close();

private:
    friend class KeyboardHelper;

    Task Listen();
    void Finish(Status end);

    std::string text;
    Status status = Status::Visible;
    KeyboardType type = KeyboardType::Default;
    bool multiline = false;
    bool secure = false;
    TaskHandle listening;
};

class KeyboardHelper {
public:
    /// Autocorrection and the alert look are the phone's own: the desktop has neither.
    static Ref<TouchScreenKeyboard> Open(std::string text, KeyboardType keyboardType, bool autocorrection,
                                         bool multiline, bool secure, bool alert);
};

}
