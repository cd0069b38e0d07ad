#include "worksheet/document/documentfile.h"

#include "engine/parser.h"
#include "numerics/messagesink.h"
#include "platform/win/profile/filestore.h"
#include "platform/win/profile/westerntext.h"
#include "qvcommon/commontools.h"
#include "worksheet/document/documentmessages.h"
#include "worksheet/document/worksheettext.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Access { writable, readOnly, unknown };

// Whether an existing file may be replaced: a file that nobody may write, or that this
// process may not write, is read only.
Access fileAccess(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        qv::win::setLastErrorFromErrno(errno);
        return Access::unknown;
    }
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return Access::readOnly;
    if (access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS))
        return Access::readOnly;
    return Access::writable;
}

} // namespace

DocumentFile::DocumentFile(DocumentContent content, DocumentProgress* progress)
    : content(content), progress(progress ? *progress : defaultProgress) {}

DocumentFile::~DocumentFile() = default;

bool DocumentFile::RunSteps(std::initializer_list<Step> steps) {
    for (const Step& step : steps) {
        if (!(this->*step.run)())
            return false;
        SetPercent(step.percent);
    }
    return true;
}

void DocumentFile::Announce(std::string_view line, int percent) {
    progress.SetText(std::string(line));
    progress.SetPercent(percent);
}

void DocumentFile::SetPercent(int percent) {
    progress.SetPercent(percent);
}

bool DocumentFile::Cancelled() {
    return progress.Cancelled();
}

bool DocumentFile::Write(const std::string& path) {
    auto refuse = [](const docmsg::Message& message, std::string_view text = {}) {
        docmsg::Show(message, docmsg::SaveFile, {text});
        return false;
    };
    if (path.empty())
        return refuse(docmsg::NotSaved);
    if (DoesFileExist(path)) {
        switch (fileAccess(path)) {
        case Access::unknown:
            GetLastWinApiError(false);
            return refuse(docmsg::NotSaved);
        case Access::readOnly:
            return refuse(docmsg::ReadOnly, path);
        case Access::writable:
            break;
        }
    }

    writer = std::make_unique<SectionWriter>();
    markTextEnd = HasHeaderLikeLine(content.Text);
    Announce("Saving File...", 0);
    const bool written = RunSteps({{&DocumentFile::WriteVariables, 10},
                                   {&DocumentFile::WriteFunctions, 25},
                                   {&DocumentFile::WriteSettings, 40},
                                   {&DocumentFile::WriteFont, 55},
                                   {&DocumentFile::WriteCalculusParameters, 70},
                                   {&DocumentFile::WriteMathUtilityParameters, 85},
                                   {&DocumentFile::WriteGraphs, 100}});
    if (!written) {
        writer.reset();
        return refuse(docmsg::NotSaved);
    }
    // The text goes to the file as the editor gave it, without a copy joined to the sections.
    const std::string_view ending = WorksheetTextEnding(content.Text);
    // A file that the program would refuse to open is not written: the old one stays.
    if (content.Text.size() + ending.size() + writer->Text().size() >
        qv::win::kLargestReadableFile) {
        writer.reset();
        docmsg::Show(docmsg::TooLarge, docmsg::SaveFile,
                     {std::to_string(qv::win::kLargestReadableFile >> 20), path});
        return false;
    }
    const int error = qv::win::replaceFileContent(path, {content.Text, ending, writer->Text()});
    writer.reset();
    if (error) {
        qv::win::setLastErrorFromErrno(error);
        return refuse(docmsg::NotSaved);
    }
    content.parser.vars_saved = true;
    content.parser.funcs_saved = true;
    return true;
}

bool DocumentFile::Read(const std::string& path) {
    std::optional<std::string> bytes = qv::win::readWholeFile(path);
    if (!bytes) {
        ShowFileNotOpened(path, errno);
        return false;
    }
    repairs.clear();
    content.Kept = {};
    // Binary bytes that no document holds are left out, and counted as the file holds
    // them, before its line breaks were made CR LF.
    std::size_t binaryTail = 0;
    if (HasLoneLineBreak(*bytes)) {
        std::string crlf = WithCrLfLineBreaks(*bytes);
        const std::size_t tail = FindBinaryTail(crlf);
        binaryTail = bytes->size() - FileOffsetOfCrLfOffset(*bytes, tail);
        crlf.resize(tail);
        *bytes = std::move(crlf);
    } else {
        const std::size_t tail = FindBinaryTail(*bytes);
        binaryTail = bytes->size() - tail;
        bytes->resize(tail);
    }
    // A file that is not UTF-8 (text and sections) was written in the Western set.
    bool western = false;
    *bytes = qv::win::textAsUtf8(std::move(*bytes), &western);
    if (western)
        Repaired("The file is not in UTF-8: it was read in the Western (Windows-1252) "
                 "character set and is saved in UTF-8.");
    const std::string_view document = *bytes;
    const std::size_t textEnd = FindWorksheetTextEnd(document);
    reader = std::make_unique<SectionReader>(document.substr(textEnd));
    CheckComplete(document, textEnd, binaryTail);
    if (const auto nulls = std::count(document.begin(), document.begin() + textEnd, '\0'))
        Repaired("The text holds " +
                 (nulls == 1 ? std::string("a null character")
                             : std::to_string(nulls) + " null characters") +
                 ", which no worksheet line can hold: left out, every line kept.");
    Announce("Opening File...", 0);
    const bool read = RunSteps({{&DocumentFile::ReadVariables, 15},
                                {&DocumentFile::ReadFunctions, 25},
                                {&DocumentFile::ReadSettings, 35},
                                {&DocumentFile::ReadFont, 45},
                                {&DocumentFile::ReadCalculusParameters, 55},
                                {&DocumentFile::ReadMathUtilityParameters, 65},
                                {&DocumentFile::ReadGraphs, 75}});
    reader.reset();
    if (!repairs.empty())
        docmsg::Show(docmsg::Repaired, docmsg::FileOpen, {path, docmsg::ListedLines(repairs)});
    if (!read)
        return false;
    // The file's bytes become the text: what follows the text goes, nothing is copied.
    bytes->resize(textEnd);
    content.Text = WorksheetTextFromFile(std::move(*bytes));
    std::erase(content.Text, '\0');
    SetPercent(100);
    return true;
}
