#include "worksheet/document/documentfile.h"

#include "engine/parser.h"
#include "numerics/messagesink.h"
#include "platform/win/profile/filestore.h"
#include "platform/win/profile/storabletext.h"
#include "qvcommon/commontools.h"
#include "worksheet/document/documentdecoding.h"
#include "worksheet/document/documentmessages.h"
#include "worksheet/document/worksheettext.h"

#include <algorithm>
#include <cerrno>
#include <optional>

namespace {

std::string counted(std::size_t count, const char* one, const char* many) {
    return count == 1 ? std::string(one) : std::to_string(count) + " " + many;
}

// The line of a notice about bytes read in the Western set.
std::string westernLine(std::size_t westernBytes) {
    return "The file holds " + counted(westernBytes, "a byte that is", "bytes that are") +
           " not UTF-8: read in the Western (Windows-1252) character set, every other letter "
           "as it was; the file is saved in UTF-8.";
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

bool DocumentFile::StopPreparing(std::size_t fileSize) {
    // The reading and the decoding pass the file's bytes once each, those of UTF-16 once
    // more (the scans and the parsing of the sections mostly far fewer): the gauge moves up
    // to kPreparedPercent over three times its pieces.
    const std::size_t pieces = 3 * (fileSize / qv::win::bytesBetweenStopAsks) + 1;
    SetPercent(static_cast<int>(std::min(++preparedPieces, pieces) * kPreparedPercent / pieces));
    return Cancelled();
}

bool DocumentFile::Write(const std::string& path) {
    auto refuse = [](const docmsg::Message& message, std::string_view text = {}) {
        docmsg::Show(message, docmsg::SaveFile, {text});
        return false;
    };
    // A failure of the file system is told with its reason and the file it was to write.
    auto failed = [&path](int error) {
        docmsg::Show(docmsg::NotWritten, docmsg::SaveFile, {qv::win::notWrittenText(path, error)});
        return false;
    };
    if (path.empty())
        return refuse(docmsg::NotSaved);
    // The rule of every writer of the user's files: a file marked read only is kept.
    const int refusal = qv::win::userFileRefusal(path);
    if (refusal == qv::win::kReadOnlyFile)
        return refuse(docmsg::ReadOnly, path);
    if (refusal != 0)
        return failed(refusal);

    // The text goes to the file as the editor gave it, without a copy joined to the
    // sections; a text that holds characters no file keeps (none that was typed) is
    // written without them.
    std::string storable;
    const bool clean = std::none_of(content.Text.begin(), content.Text.end(), [](char c) {
        return qv::win::isUnstorable(static_cast<unsigned char>(c));
    });
    if (!clean) {
        storable = content.Text;
        qv::win::dropUnstorable(storable);
    }
    const std::string_view text = clean ? std::string_view(content.Text) : storable;
    writer = std::make_unique<SectionWriter>();
    markTextEnd = HasHeaderLikeLine(text);
    Announce(SavingLine, 0);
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
    const std::string_view ending = WorksheetTextEnding(text);
    // A file that the program would refuse to open is not written: the old one stays.
    if (text.size() + ending.size() + writer->Text().size() > qv::win::kLargestReadableFile) {
        writer.reset();
        docmsg::Show(docmsg::TooLarge, docmsg::SaveFile,
                     {std::to_string(qv::win::kLargestReadableFile >> 20), path});
        return false;
    }
    const int error = qv::win::replaceUserFile(path, {text, ending, writer->Text()});
    writer.reset();
    if (error)
        return failed(error);
    content.parser.vars_saved = true;
    content.parser.funcs_saved = true;
    return true;
}

std::optional<DecodedDocument> DocumentFile::Prepare(const std::string& path,
                                                     std::size_t& textEnd) {
    qv::win::FileIdentity identity; // given by the reading before it first asks
    preparedPieces = 0;
    const qv::win::StopAsking stop = [this, &identity] {
        return StopPreparing(static_cast<std::size_t>(identity.size));
    };
    std::optional<std::string> bytes = qv::win::readWholeFile(path, &identity, stop);
    if (!bytes) {
        if (errno != ECANCELED)
            ShowFileNotOpened(path, errno);
        return std::nullopt;
    }
    // Bytes -> the program's text, decided once for the whole file; then the worksheet
    // text and the sections behind it.
    std::optional<DecodedDocument> decoded = DecodeDocumentFile(std::move(*bytes), stop);
    const std::optional<std::size_t> end =
        decoded ? FindWorksheetTextEnd(decoded->text, stop) : std::nullopt;
    if (!end)
        return std::nullopt;
    textEnd = *end;
    reader = SectionReader::Read(std::string_view(decoded->text).substr(textEnd), stop);
    if (!reader)
        return std::nullopt;
    return decoded;
}

bool DocumentFile::Read(const std::string& path) {
    // The progress shows before the file is read: a large file takes seconds to be read,
    // decoded, scanned and parsed, and each of these asks between its pieces whether to stop.
    Announce("Opening File...", 0);
    std::size_t textEnd = 0;
    std::optional<DecodedDocument> prepared = Prepare(path, textEnd);
    if (!prepared)
        return false;
    DecodedDocument& decoded = *prepared;
    const std::string_view document = decoded.text;
    repairs.clear();
    nothingRead = false;
    doubt = qv::win::ReadingDoubt::none;
    content.Kept = {};
    CheckComplete(document, textEnd, decoded.binaryTail);
    RepairedDecoding(decoded);
    SetPercent(kPreparedPercent);
    const bool read = RunSteps({{&DocumentFile::ReadVariables, 15},
                                {&DocumentFile::ReadFunctions, 25},
                                {&DocumentFile::ReadSettings, 35},
                                {&DocumentFile::ReadFont, 45},
                                {&DocumentFile::ReadCalculusParameters, 55},
                                {&DocumentFile::ReadMathUtilityParameters, 65},
                                {&DocumentFile::ReadGraphs, 75}});
    nothingRead = reader->SectionCount() == 0 && MostLeftOut(decoded);
    doubt = decoded.doubt;
    reader.reset();
    // A file written in the Western set and read whole is no damage: told as information,
    // unless the file was damaged besides, when the damage notice says it among the rest.
    if (decoded.westernThroughout && repairs.empty())
        docmsg::Inform(docmsg::ReadInWestern, docmsg::FileOpen, {path});
    else if (decoded.westernThroughout)
        repairs.insert(repairs.begin(), westernLine(decoded.westernBytes));
    if (!repairs.empty())
        docmsg::Show(nothingRead      ? docmsg::NothingRead
                     : SaveAsksName() ? docmsg::RepairedNotWrittenBack
                                      : docmsg::Repaired,
                     docmsg::FileOpen, {path, docmsg::ListedLines(repairs)});
    if (!read)
        return false;
    // The file's text becomes the worksheet text: what follows goes, nothing is copied.
    decoded.text.resize(textEnd);
    content.Text = WorksheetTextFromFile(std::move(decoded.text));
    SetPercent(100);
    return true;
}

void DocumentFile::RepairedDecoding(const DecodedDocument& decoded) {
    // A well-formed UTF-16 file is read whole: no repair to tell (it is saved in UTF-8, as
    // every file the program writes; one without a mark, found by a guess, is saved under
    // a name the user gives, and the save says why). A file written in the Western set
    // throughout is told apart when the reading ends.
    if (decoded.twoForms)
        Repaired(std::string("The file is written in two encodings, lines of 8-bit text and "
                             "lines of UTF-16 (") +
                 (decoded.encoding == qv::win::TextEncoding::utf16BigEndian ? "big" : "little") +
                 " endian): each part was read in its own, and the file is saved in UTF-8.");
    if (decoded.unreadableUnits > 0)
        Repaired("It holds " +
                 counted(decoded.unreadableUnits, "a UTF-16 unit that stands",
                         "UTF-16 units that stand") +
                 " for no character: each became the replacement character.");
    if (decoded.westernBytes > 0 && !decoded.westernThroughout)
        Repaired(westernLine(decoded.westernBytes));
    if (decoded.unstorable > 0)
        Repaired("The file holds " +
                 counted(decoded.unstorable, "a null or control character",
                         "null or control characters") +
                 ", which no text or value holds: left out, every line and value kept.");
}
