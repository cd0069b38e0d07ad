// What the program is in the middle of: waiting events processed from inside a long
// computation (TApplication::PumpWaitingMessages), and modal steps waiting for their
// answer (RunModal, which nests when a modal step's own loop starts another). Whatever
// those events start runs in the middle of that work.
#pragma once

bool IsPumpingWaitingMessages();
// How many modal requests are waiting for their answer now.
int ModalDepth();
