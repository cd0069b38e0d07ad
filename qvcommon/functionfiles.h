// Reader and writer of the two kinds of INI-like files that hold functions: the function
// library files (categories of function definitions with their descriptions) and the
// declaration sections at the end of a worksheet document (its variables, its functions
// and its setup). The function side scans the file itself, line by line; the variable
// side and the writers use the private-profile services of IniFile.
//
// Library format, one item per line:
//   [NAME]                    a category (blanks may precede "["; no "=" on the line)
//   CPOUND[P,I,N]=P(POW[1+I,N])   a function: its full name, "=", its body
//   CPOUND=Returns ...        the description of the function of that name
//   ; anything else           a line not beginning with a letter ends the category's list
// A line is a function when the text before its first "=" holds "[" and "]"; a value (a
// body or a description) is looked up by that text among the lines of its own category,
// up to the next category header. Category names and keys are found as the library
// writer finds them: without regard to case or the blanks around them. A category whose
// header stands twice ("[Tools]" ... "[ TOOLS ]") is one category: the functions and
// descriptions under both headers are its own. A library file is read as every text file
// of the program is (textdecoding.h): UTF-8, Western bytes or UTF-16, any line ends.
//
// Header offsets and sizes are worked out on first use and kept: an instance is meant for
// one pass over an unchanged file. Every scan reads the file anew; a file that cannot be
// read is reported in a box and gives an empty result.
#pragma once

#include "qvcommon/inifile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VarFunIniFile : public IniFile {
public:
    // Empty section names take the defaults "DECLARED FUNCTIONS" and "DECLARED VARIABLES".
    // An empty path is reported in a box; the scans of such an object find nothing.
    explicit VarFunIniFile(std::string path, std::string functionSection = {},
                           std::string variableSection = {});

    const std::string& GetPath() const { return path; }

    // Makes `name` the function section (a library category); an empty name changes nothing.
    void SetFunctionFlagStr(std::string_view name);

    // Profile writes into the variable and the function section; true on success.
    bool WriteVariable(std::string_view name, std::string_view text);
    bool WriteFunction(std::string_view fullName, std::string_view body);
    // A value of the variable section, and the names of its keys.
    std::string GetVariable(std::string_view key, std::string_view defaultValue);
    std::vector<std::string> GetVariableNames();
    int GetNumVariables();

    // The functions of a category: the one given, or the current function section when
    // `category` is empty.
    int GetNumFunctions();
    // The full names of the category's functions; false (and no names) when there is
    // none or the category does not exist.
    bool GetFunctionNames(std::vector<std::string>& names, std::string_view category = {});
    // The sum of (name length + 1) over the names, plus 1; 0 for a missing category.
    int SizeOfFunctionNames(std::string_view category = {});
    // True when the category holds a function whose full name or bare name (the part
    // before "[") equals `name` without regard to case.
    bool IsFunction(std::string_view name, std::string_view category = {});
    // The full name of the first function whose bare name equals `name` (without regard
    // to case); empty and false when there is none.
    bool GetFuncFullName(std::string_view name, std::string& fullName,
                         std::string_view category = {});
    // The value of the first line of the category (after its header, before the next
    // category's) whose text before "=" equals `key` exactly: a body for a full name, a
    // description for a bare name. It is
    // read as IniFile reads a value (trimmed, one pair of quotes taken off), so what
    // WriteFunction writes comes back whole. True when found and not empty; otherwise
    // `value` is emptied.
    bool GetFunctionValue(std::string_view key, std::string& value, std::string_view category = {});

    // One function of a library file, as the lookups above find it.
    struct LibraryFunction {
        std::string category; // as GetFunctionCatagories names it
        std::string fullName;
        std::string body;
        std::string description; // the value of its bare name in its category; may be empty
    };
    // What a library file holds, read in one pass.
    struct LibraryContents {
        std::vector<std::string> categories; // as GetFunctionCatagories gives them
        // Every function of every category, categories in file order: what
        // GetFunctionNames and GetFunctionValue give category by category.
        std::vector<LibraryFunction> functions;
        // The lines (numbered from 1) that define a function no category lists, so that it
        // can never be called (one in front of every category, behind a comment, or
        // indented): in file order, each stretch of them that no listed function interrupts
        // as its first and last line. Empty when there is none.
        struct LineRun {
            std::size_t first = 0, last = 0;
            bool operator==(const LineRun&) const = default;
        };
        std::vector<LineRun> unlistedLines;
        std::string unlistedText; // the text of the first of them
    };
    // Reads the whole file once. The lines that define a function no category lists are
    // told in one notice naming them all; an unchanged file read again, by this reader or
    // another, is not told again.
    LibraryContents ReadLibrary();
    // The functions of ReadLibrary.
    std::vector<LibraryFunction> GetAllFunctions();
    // A function's name without its arguments: the part of its full name before "[".
    static std::string_view BareName(std::string_view fullName);

    // Categories of the file, in file order, each once however many headers name it, as
    // its first header writes it. A name is a category when it is one of them without
    // regard to case or the blanks around it.
    bool IsFunctionCatagory(std::string_view name);
    std::vector<std::string> GetFunctionCatagories();
    // The sum of (name length + 1) over the categories, plus 1; 0 without categories.
    int SizeOfFunctionCatagories();

    // The sizes and offsets below are of the file's text as every text file is decoded
    // (textdecoding.h: UTF-16 and Western bytes read as text, every line break a CR LF).
    // The number of characters of a document's worksheet text (a CR LF counting as one):
    // the text ends where the first declaration section begins.
    int GetStartOfDecs();
    int SizeOfFile();
    // The size of the file with every CR left out.
    int SizeOfAsciiFile();
    // A size that holds the section's keys: the bytes from its header to the next
    // declaration header or the end of the file; 0 when the section is absent.
    int SizeOfVarSection();
    int SizeOfFunSection();
    bool FindVariableFlag();
    bool FindFunctionFlag();
    bool FindSetupFlag();
    // Scans the file for the three section headers and its size.
    void FindFlags();
    // The length of the longest line plus 2.
    int SizeOfLongestLine();

private:
    static constexpr int notScanned = -1;
    static constexpr int absent = -2;

    int longestLine = notScanned;
    int crTotal = notScanned;
    int crBeforeDecs = notScanned;
    std::string variableSection;
    std::string functionSection;
    std::string setupSection = "SETUP";
    int variableHeader = notScanned;
    int functionHeader = notScanned;
    int setupHeader = notScanned;
    int fileEnd = notScanned;

    // Shows the notice of the contents' unlisted function unless it was the last shown
    // for this file.
    void ReportUnlisted(const LibraryContents& contents) const;

    // The file's bytes; nullopt after the box when it cannot be read.
    std::optional<std::string> readFile() const;
    // The file's text, decoded as every text file of the program; nullopt as readFile.
    std::optional<std::string> readText() const;
    // The full names of the category's functions; nullopt when it does not exist.
    std::optional<std::vector<std::string>> functionsOf(std::string_view category) const;
    void ensureScanned();
    int sectionSize(int header);
    int countCarriageReturns(int end) const;
};
