// Damaged copies of a file for the tests of the file readers: each copy is the original
// with one kind of damage that real files suffer (cut short, bytes changed by a faulty
// disk or transfer, lines lost or doubled by an editor, numbers edited by hand into
// values out of range, line ends and encodings of other systems). The same original and
// seed always give the same copies, so a failure is repeated by running the test again.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <random>
#include <string>
#include <vector>

class FileMutations {
public:
    struct Variant {
        std::string kind; // what was done, to name a failure
        std::string bytes;
    };

    FileMutations(std::string original, unsigned seed)
        : original(std::move(original)), random(seed) {
        for (std::size_t i = 0; i < this->original.size(); ++i)
            if (this->original[i] == '\n')
                lineEnds.push_back(i + 1);
    }

    // Calls `visit` once for every damaged copy: about `randomRounds` random ones of each
    // random kind besides the systematic ones (a cut at every boundary, every line dropped
    // and doubled, every number replaced by each hostile value).
    void forEach(int randomRounds, const std::function<void(const Variant&)>& visit) {
        truncations(visit);
        lineEdits(visit);
        numberEdits(visit);
        lineEndings(visit);
        for (int round = 0; round < randomRounds; ++round) {
            byteFlips(visit, round);
            insertions(visit, round);
        }
    }

    // The values a number is replaced by: out of every integer range, negative, not a
    // number, empty, absurd exponents.
    static const std::vector<std::string>& hostileNumbers() {
        static const std::vector<std::string> values = {"",
                                                        "-1",
                                                        "0",
                                                        "2147483647",
                                                        "2147483648",
                                                        "-2147483649",
                                                        "99999999999999999999999",
                                                        "1e999999",
                                                        "-1e-999999",
                                                        "abc",
                                                        "1.5.5",
                                                        "nan",
                                                        "inf",
                                                        "0x7fffffff",
                                                        "+",
                                                        "--3"};
        return values;
    }

private:
    std::string original;
    std::mt19937 random;
    std::vector<std::size_t> lineEnds; // offsets just after each '\n'

    std::size_t position() {
        return std::uniform_int_distribution<std::size_t>(0, original.size())(random);
    }

    // Cut short at every line end, just before and after every '=' and '[', and in the
    // middle of a CR LF.
    void truncations(const std::function<void(const Variant&)>& visit) {
        std::vector<std::size_t> cuts;
        for (std::size_t i = 0; i < original.size(); ++i) {
            const char c = original[i];
            if (c == '=' || c == '[' || c == '\n' || c == '\r') {
                cuts.push_back(i);
                cuts.push_back(i + 1);
            }
        }
        cuts.push_back(0);
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        for (std::size_t cut : cuts)
            visit({"cut at " + std::to_string(cut), original.substr(0, cut)});
    }

    // Every line dropped, every line doubled, and the file's first half repeated.
    void lineEdits(const std::function<void(const Variant&)>& visit) {
        std::size_t start = 0;
        for (std::size_t end : lineEnds) {
            const std::string line = original.substr(start, end - start);
            visit({"line at " + std::to_string(start) + " dropped",
                   original.substr(0, start) + original.substr(end)});
            visit({"line at " + std::to_string(start) + " doubled",
                   original.substr(0, end) + line + original.substr(end)});
            start = end;
        }
        visit({"first half repeated", original.substr(0, original.size() / 2) +
                                          original.substr(0, original.size() / 2) +
                                          original.substr(original.size() / 2)});
    }

    // Every run of digits (with its sign) replaced by two of the hostile values, taken in
    // turn so that each value meets numbers all over the file.
    void numberEdits(const std::function<void(const Variant&)>& visit) {
        const std::vector<std::string>& values = hostileNumbers();
        std::size_t run = 0;
        for (std::size_t i = 0; i < original.size();) {
            if (!isDigit(original[i])) {
                ++i;
                continue;
            }
            std::size_t begin = i > 0 && original[i - 1] == '-' ? i - 1 : i;
            std::size_t end = i;
            while (end < original.size() && isDigit(original[end]))
                ++end;
            for (std::size_t turn : {run, run + values.size() / 2}) {
                const std::string& value = values[turn % values.size()];
                visit({"number at " + std::to_string(begin) + " is \"" + value + "\"",
                       original.substr(0, begin) + value + original.substr(end)});
            }
            ++run;
            i = end;
        }
    }

    // CR alone, LF alone and LF CR as line ends; no line end after the last line.
    void lineEndings(const std::function<void(const Variant&)>& visit) {
        std::string crOnly, lfOnly, swapped;
        for (std::size_t i = 0; i < original.size(); ++i) {
            const char c = original[i];
            const bool crlf = c == '\r' && i + 1 < original.size() && original[i + 1] == '\n';
            if (crlf) {
                crOnly += '\r';
                lfOnly += '\n';
                swapped += "\n\r";
                ++i;
            } else {
                crOnly += c == '\n' ? '\r' : c;
                lfOnly += c;
                swapped += c == '\n' ? std::string("\n\r") : std::string(1, c);
            }
        }
        visit({"CR line ends", crOnly});
        visit({"LF line ends", lfOnly});
        visit({"LF CR line ends", swapped});
        std::string unended = original;
        while (!unended.empty() && (unended.back() == '\n' || unended.back() == '\r'))
            unended.pop_back();
        visit({"no final line end", unended});
    }

    // A few bytes replaced by any byte value.
    void byteFlips(const std::function<void(const Variant&)>& visit, int round) {
        if (original.empty())
            return;
        std::string bytes = original;
        const int count = 1 + round % 8;
        for (int k = 0; k < count; ++k) {
            const std::size_t at = position() % bytes.size();
            bytes[at] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
        }
        visit({"bytes flipped, round " + std::to_string(round), bytes});
    }

    // Something hostile inserted at a random place: NUL bytes, invalid UTF-8, a very long
    // line, a very long name, a stray section header.
    void insertions(const std::function<void(const Variant&)>& visit, int round) {
        static const std::vector<std::string> pieces = {
            std::string("\0", 1),
            std::string("a\0b\0\r\n", 6),
            "\xC3",
            "\xFF\xFE\xFD",
            "\xC0\xAF\xE0\x80",
            "\xF4\x90\x80\x80",
            std::string(70000, 'x'),
            std::string(5000, '[') + std::string(5000, ']'),
            "\r\n" + std::string(40000, '9') + "\r\n",
            "\r\n[",
            "\r\n]\r\n",
            "\r\n=\r\n",
            "\r\n[GRAPHS]\r\n",
            "\r\n[SETUP]\r\n",
        };
        const std::string& piece = pieces[static_cast<std::size_t>(round) % pieces.size()];
        const std::size_t at = position();
        visit({"insertion " + std::to_string(round % pieces.size()) + " at " + std::to_string(at),
               original.substr(0, at) + piece + original.substr(at)});
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
};
