// At start, a crash report written since the user was last told about one is offered.
#pragma once

class TZentorApp;

// When the crash report file has changed since the last offer, asks whether to show it and
// opens it with the desktop's default program on Yes. Each report is offered once.
void OfferCrashReport(TZentorApp& app);
