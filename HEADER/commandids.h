// Command ids of the menus and the tool bar. They are resource numbers: a menu item, a
// tool-bar button and the response-table entry that handles it share one id.
#pragma once

namespace qv::cmd {

// File
inline constexpr int FileNew = 24331;
inline constexpr int FileOpen = 24332;
inline constexpr int FileSave = 24333;
inline constexpr int FileSaveAs = 24334;
inline constexpr int FilePrint = 24337;
inline constexpr int FilePrintSetup = 24338;
inline constexpr int FileClose = 24339;
inline constexpr int FilePrintPreview = 24340;
inline constexpr int Exit = 32199;

// Edit
inline constexpr int EditUndo = 24321;
inline constexpr int EditCut = 24322;
inline constexpr int EditCopy = 24323;
inline constexpr int EditPaste = 24324;
inline constexpr int EditDelete = 24325;
inline constexpr int EditClear = 24326;
inline constexpr int EditFind = 24351;
inline constexpr int EditReplace = 24352;
inline constexpr int EditFindNext = 24353;

// Window
inline constexpr int CascadeChildren = 24361;
inline constexpr int TileChildren = 24362;
inline constexpr int ArrangeIcons = 24364;
inline constexpr int CloseChildren = 24365;

// Recent files: the entries of the File menu's most-recently-used list.
inline constexpr int RecentFile0 = 32100;
inline constexpr int RecentFileCount = 10;

} // namespace qv::cmd
