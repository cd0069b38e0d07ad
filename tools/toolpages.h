// The tool pages as the program installs them: one maker per page id, for the utility
// sheets of every document.
#pragma once

// Makes the utility sheets offer the tool pages from now on.
void InstallToolPages();
