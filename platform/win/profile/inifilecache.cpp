#include "platform/win/profile/inifilecache.h"

#include "platform/win/profile/filestore.h"
#include "platform/win/profile/textdecoding.h"

#include <cerrno>
#include <chrono>
#include <list>
#include <mutex>
#include <utility>

namespace qv::win {

namespace {

// Files kept at once; the least recently used goes first. The program reads a settings
// file, a few registry files and now and then a graph file.
constexpr std::size_t keptFiles = 8;

// A file changed in place within this time of being read could change again within the
// same tick of the file system's clock without its times showing it: such a content is
// not kept.
constexpr std::int64_t clockTickNs = 100'000'000;

struct Kept {
    std::string path;
    FileIdentity identity;
    std::shared_ptr<const IniDocument> document;
};

std::mutex guard;
std::list<Kept> kept; // the most recently used first

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Under the guard.
void keep(const std::string& path, const FileIdentity& identity,
          std::shared_ptr<const IniDocument> document) {
    std::erase_if(kept, [&](const Kept& entry) { return entry.path == path; });
    kept.push_front({path, identity, std::move(document)});
    if (kept.size() > keptFiles)
        kept.pop_back();
}

} // namespace

std::shared_ptr<const IniDocument> readIniFile(const std::string& path, const StopAsking& stop) {
    std::optional<FileIdentity> now = currentIdentity(path);
    if (!now)
        return nullptr;
    {
        std::lock_guard lock(guard);
        for (auto entry = kept.begin(); entry != kept.end(); ++entry)
            if (entry->path == path && entry->identity == *now) {
                kept.splice(kept.begin(), kept, entry);
                return entry->document;
            }
    }
    FileIdentity identity;
    // Decoded as every text file is: a file saved in UTF-16 (with or without its mark) or
    // in the Western set, or with lone CRs as line ends, reads as its text, and a write
    // then replaces it whole in UTF-8 with CR LF; null and control characters, which no
    // value holds, are left out.
    std::optional<DecodedText> content = readTextFile(path, &identity, stop);
    if (!content)
        return nullptr;
    std::optional<IniDocument> parsed = IniDocument::read(content->text, stop);
    if (!parsed)
        return nullptr;
    auto document = std::make_shared<const IniDocument>(std::move(*parsed));
    std::lock_guard lock(guard);
    if (identity.modifiedNs + clockTickNs < nowNs())
        keep(path, identity, document);
    else
        std::erase_if(kept, [&](const Kept& entry) { return entry.path == path; });
    return document;
}

std::shared_ptr<const IniDocument> readIniFileOrEmpty(const std::string& path) {
    static const auto empty = std::make_shared<const IniDocument>();
    std::shared_ptr<const IniDocument> document = readIniFile(path);
    return document ? document : empty;
}

int writeIniFile(const std::string& path, IniDocument document) {
    // A file marked read only is the user's wish to keep it as it is: it is refused as a file
    // the user named is, and never replaced (a replace by renaming would take no notice of
    // the mark and keep it on the new file). Only the mark counts: a file the user may not
    // write for another reason, such as one of another owner left in the user's own folder,
    // is replaced by a new file of the user's, or the settings would never be saved again.
    if (const int refusal = readOnlyMarkRefusal(path))
        return refusal;
    auto written = std::make_shared<const IniDocument>(std::move(document));
    if (int error = replaceFileContent(path, written->text()))
        return error;
    std::optional<FileIdentity> identity = currentIdentity(path);
    std::lock_guard lock(guard);
    // The replace gave the file a new inode: what it holds now is what was written.
    if (identity)
        keep(path, *identity, std::move(written));
    else
        std::erase_if(kept, [&](const Kept& entry) { return entry.path == path; });
    return 0;
}

} // namespace qv::win
