// Writes the help pages of the built-in functions into a help folder: "builtins.html",
// every built-in and constant by category with its prototype and description, and one
// topic page per built-in function (topic 20000 + its index), which the Help F[x]
// buttons open. The texts are the engine's own table and the function library's
// categories, so the pages and the dialog always agree.
#include "engine/builtintable.h"
#include "engine/parser.h"
#include "resources/stringtable.h"

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The function library's categories with the first string of their names.
struct Category {
    int nameId;
    const char* name; // when the category has no string of its own
    int firstId;
};
const Category kCategories[] = {
    {11001, nullptr, 11100}, {11002, nullptr, 11200}, {11003, nullptr, 11300},
    {11004, nullptr, 11400}, {11005, nullptr, 11730}, {11006, nullptr, 11700},
    {11007, nullptr, 11500}, {11008, nullptr, 11600}, {0, "SIX SIGMA", 11610},
    {11009, nullptr, 12200}, {11010, nullptr, 12300}, {11011, nullptr, 12700},
};

std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

std::string page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + escape(title) +
           "</title></head>\n<body>\n<h2>" + escape(title) + "</h2>\n" + body +
           "<p><a href=\"builtins.html\">Built-in functions</a> | <a "
           "href=\"index.html\">Contents</a></p>\n</body></html>\n";
}

bool write(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file);
}

// The prototype and description of a built-in function or constant.
bool describe(const std::string& name, std::string& prototype, std::string& description) {
    if (const int index = Parser::internal_function(name); index >= 0) {
        prototype = internal_functions[static_cast<std::size_t>(index)].prototype;
        description = internal_functions[static_cast<std::size_t>(index)].description;
        return true;
    }
    if (const int index = Parser::constant_index(name); index >= 0) {
        prototype = name;
        description = Parser::get_constant_description(index);
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: builtinhelp <help folder>\n";
        return 2;
    }
    const std::string folder = argv[1];
    std::string body = "<p>Every built-in function and constant, by category. Call a function "
                       "with its arguments in square brackets; a list of values is written "
                       "in braces.</p>\n";
    std::string contents = "<ul>\n";
    std::string sections;
    for (const Category& category : kCategories) {
        const char* title = category.name ? category.name : qv::res::LoadString(category.nameId);
        const std::string anchor = "c" + std::to_string(category.firstId);
        contents += "<li><a href=\"#" + anchor + "\">" + escape(title) + "</a></li>\n";
        sections += "<h3><a name=\"" + anchor + "\"></a>" + escape(title) + "</h3>\n<table>\n";
        for (int id = category.firstId; const char* name = qv::res::LoadString(id); ++id) {
            std::string prototype, description;
            if (!describe(name, prototype, description)) {
                std::cerr << "builtinhelp: " << name << " is no built-in\n";
                return 1;
            }
            const int index = Parser::internal_function(name);
            const std::string shown = index >= 0 ? "<a href=\"" + std::to_string(20000 + index) +
                                                       ".html\">" + escape(prototype) + "</a>"
                                                 : escape(prototype);
            sections += "<tr><td><b>" + escape(name) + "</b></td><td><code>" + shown +
                        "</code></td><td>" + escape(description) + "</td></tr>\n";
        }
        sections += "</table>\n";
    }
    contents += "</ul>\n";
    if (!write(folder + "/builtins.html", page("Built-in functions", body + contents + sections)))
        return 1;
    for (std::size_t k = 0; k < internal_functions.size(); ++k) {
        const BuiltinFunction& function = internal_functions[k];
        const std::string text = "<p><code>" + escape(function.prototype) + "</code></p>\n<p>" +
                                 escape(function.description) + "</p>\n";
        if (!write(folder + "/" + std::to_string(20000 + k) + ".html", page(function.name, text)))
            return 1;
    }
    return 0;
}
