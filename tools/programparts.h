// What the program installs before it starts: the worksheet documents, their graph windows
// and the tool pages of their utility sheets. The program and every program that runs it
// inside (the benchmarks) install them here, so that none runs without a part.
#pragma once

// Makes the shell open worksheet documents with their graph windows and tool pages.
void InstallProgramParts();
