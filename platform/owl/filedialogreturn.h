// Return in a file dialog opens the name typed. The dialog completes a name from its
// folder's list, and the list of candidates follows the typing a moment late: a Return
// typed right behind the name (typed ahead while the dialog opened, or typed fast) reaches
// a list that has just opened and has no candidate chosen, which closes and drops the key,
// and a name the list does not show yet leaves the Open button grey, which drops it too.
// So a Return that chooses no candidate opens the typed name when it names a file or
// folder that is there, as the Open button does.
#pragma once

class QFileDialog;

void LetReturnOpenTypedNames(QFileDialog& dialog);
