// A registry editor for one task: a current root (HKEY_LOCAL_MACHINE until the caller sets
// `root`), the key opened last with its access, and text and number values read and
// written by path. A key that cannot be opened is reported in two boxes (the system's
// text, then an explanation) and the call returns the error code or false; callers only
// test the result.
#pragma once

#include "platform/win/profile/registry.h"

#include <string>

class CRegistryEdit {
public:
    // The root the paths are relative to; a path that begins with a root's name switches it.
    HKEY root = HKEY_LOCAL_MACHINE;

    CRegistryEdit() = default;
    ~CRegistryEdit();
    CRegistryEdit(const CRegistryEdit&) = delete;
    CRegistryEdit& operator=(const CRegistryEdit&) = delete;

    // Writes the number 1 as RegTest under Software\Quarvel and reads it back.
    bool TestRegistry();

    // Empties `text`, then reads the text value; a missing key is no error. True when read.
    bool ReadRegistryText(const std::string& path, const std::string& name, std::string& text);
    // Opens or creates the key and writes the text (an empty name: the key's default value).
    bool WriteRegistryText(const std::string& path, const std::string& name,
                           const std::string& text);
    // The number value, or `defaultValue` when the key or value is missing or unreadable.
    DWORD ReadRegistryInt(const std::string& path, const std::string& name, DWORD defaultValue);
    bool WriteRegistryInt(const std::string& path, const std::string& name, DWORD number);

    // Open the key of `path` (or of the current path) for writing, creating it when
    // missing, or for reading. They return the error code, 0 on success; a missing key
    // is returned by OpenReadKey without a box.
    LONG OpenWriteKey();
    LONG OpenWriteKey(const std::string& path);
    LONG OpenReadKey();
    LONG OpenReadKey(const std::string& path);

    // Values of the open key; reads need it open for reading, writes for writing.
    bool ReadText(const std::string& name, std::string& text);
    bool WriteText(const std::string& name, const std::string& text);
    bool ReadInt(const std::string& name, DWORD& number);
    bool WriteInt(const std::string& name, DWORD number);

    // Takes a root name off the front of the path (switching `root`) and makes the rest
    // the current path; true when the current path changed.
    bool SetCurrentKey(const std::string& path);
    void CloseRegistryKey();

    // Deletes the key `name` below the root with all its subkeys; DeleteLowerKeys does the
    // same below an open key. They return 0, or the first error code (1010 for no name).
    LONG DeleteKeyComplete(const std::string& name);
    LONG DeleteLowerKeys(HKEY parent, const std::string& name);

    // The text of the thread's last error, shown under `caption` unless silent.
    DWORD GetLastWinApiError(const std::string& caption, bool silent);

private:
    enum class Mode { none, read, write };

    HKEY key = nullptr;
    Mode mode = Mode::none;
    std::string current;    // the path of `key` below the root, at most 256 characters
    HKEY keyRoot = nullptr; // the root `key` was opened under

    LONG openKey(const std::string* path, Mode wanted);
    LONG deleteTree(HKEY parent, const std::string& name);
};
