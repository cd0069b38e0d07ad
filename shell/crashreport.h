// CMyExceptionHandler: while one exists, a fatal signal (a bad memory access, a bad
// instruction, an arithmetic trap, an abort) appends a plain-text crash report to the
// report file before the signal's previous handling goes on: the program version, the
// time, the signal, the faulting module and offset, the processor registers and the call
// stack walked through the frame-pointer chain.
//
// The report is written from the signal handler with async-signal-safe calls only: no
// allocation, no stdio, no locks. A report file that has grown past MaxReportFileSize is
// renamed to its ".old" name first, so the reports never take more than twice that.
#pragma once

#include <string>

class CMyExceptionHandler {
public:
    static constexpr long MaxReportFileSize = 256 * 1024;

    // Installs the handler for the report file `reportPath`. While several are alive the
    // newest one's file takes the reports.
    explicit CMyExceptionHandler(const std::string& reportPath);
    // The last one alive puts the previous handling back.
    ~CMyExceptionHandler();
    CMyExceptionHandler(const CMyExceptionHandler&) = delete;
    CMyExceptionHandler& operator=(const CMyExceptionHandler&) = delete;

    // The name of a signal as the report gives it ("ACCESS_VIOLATION" ...), from the
    // signal number and its code.
    static const char* GetExceptionString(int signal, int code);
};

// The crash report file of the program: QuarvelExceptions.txt in the user data folder.
std::string CrashReportPath();
