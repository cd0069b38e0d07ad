// Texts generated for the property tests of what the program writes and reads back: names
// and values that hold the characters the INI files treat specially ("[", "]", ";", "#",
// "=", ",", "{", "}", "\"", "|", "\\"), blanks at either end, a no-break space and U+2028,
// among plain letters and digits, of a fixed seed. Every text is one line of storable
// characters, as an edit field keeps it.
#pragma once

#include "platform/win/profile/utf8encoding.h"

#include <random>
#include <string>

class SavedTexts {
public:
    explicit SavedTexts(unsigned seed = 20261216) : random(seed) {}

    std::size_t Below(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    }

    // Up to `longest` characters; with `nonEmpty` at least one that is not a blank.
    std::string Text(std::size_t longest, bool nonEmpty = false) {
        static constexpr char32_t special[] = {'[', ']', ';',  '#', '=',    ',',    '{', '}',
                                               '"', '|', '\\', ' ', 0x00A0, 0x2028, '(', ')'};
        static constexpr char plain[] = "aZq7x0.+-*^";
        std::string result;
        const std::size_t length = Below(longest + 1);
        for (std::size_t i = 0; i < length; ++i) {
            if (Below(3) == 0)
                qv::win::appendUtf8(result, special[Below(std::size(special))]);
            else
                result += plain[Below(sizeof plain - 1)];
        }
        // A blank at either end, often.
        if (Below(4) == 0)
            result.insert(0, " ");
        if (Below(4) == 0)
            result += ' ';
        if (nonEmpty && result.find_first_not_of(' ') == std::string::npos)
            result += 'n';
        return result;
    }

    // A text that starts with one of the characters that begin another kind of INI line
    // or that the reader trims, when `Below` says so.
    std::string Name(std::size_t longest) {
        static const char* const starts[] = {"[", ";", " ", "\\", "=", "\"", "#"};
        std::string name = Text(longest, true);
        if (Below(2) == 0)
            name.insert(0, starts[Below(std::size(starts))]);
        return name;
    }

private:
    std::mt19937 random;
};
