// The kind and icon a file dialog shows for each file, told by the file's name alone. Told
// by content, as Qt does by default, listing a folder opens and reads every file there, and
// a file whose read never ends (/proc/kmsg, a pipe) holds the dialog, and the program, for
// ever: a save refused under /proc leaves the next dialog opening there.
#pragma once

class QFileDialog;

void LetFileDialogTellKindsByName(QFileDialog& dialog);
