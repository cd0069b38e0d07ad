// One point of a point grid as the texts the user typed or a data point file gave. The
// texts are not evaluated here; whoever uses a coordinate evaluates its text.
#pragma once

#include <optional>
#include <string>

class StrPoint {
public:
    std::optional<std::string> x; // x coordinate text
    std::optional<std::string> y; // none when the line had only one value
    std::optional<std::string> z; // none for a two-dimensional point

    // Each setter replaces the coordinate by a private copy of `text`; null clears it.
    void SetXPoint(const char* text) { assign(x, text); }
    void SetYPoint(const char* text) { assign(y, text); }
    void SetZPoint(const char* text) { assign(z, text); }

private:
    static void assign(std::optional<std::string>& field, const char* text) {
        if (text != nullptr)
            field.emplace(text);
        else
            field.reset();
    }
};
