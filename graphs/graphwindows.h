// The graph windows of the worksheet documents: installs the factory through which each
// document window makes its graph window and its Graph Setup sheet with the sheet's pages.
#pragma once

void InstallGraphWindows();
