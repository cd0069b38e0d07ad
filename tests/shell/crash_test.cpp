// A fatal signal appends one crash report to the report file, and the signal's previous
// handling goes on. Each crash happens in a child process.
#include "shell/crashreport.h"
#include "tests/support/scratchfolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <memory>
#include <regex>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The bad address is read through a volatile pointer, so the optimiser cannot see (and
// warn about) the store it leads to.
volatile int* volatile badAddress = reinterpret_cast<volatile int*>(16);

__attribute__((noinline)) void writeThroughABadPointer() {
    *badAddress = 1;
}

// A call through a null function pointer: the fault lies where no code is.
void (*volatile nullFunction)() = nullptr;

__attribute__((noinline)) void callThroughANullPointer() {
    nullFunction();
    asm volatile("" ::: "memory"); // no tail call: the call leaves its return address
}

// `fault` behind `depth` callers of its own.
template <void (*fault)()> __attribute__((noinline)) void callersOf(int depth) {
    if (depth > 0)
        callersOf<fault>(depth - 1);
    else
        fault();
    asm volatile("" ::: "memory"); // no tail call: every level keeps its frame
}

void crashDeeply() {
    callersOf<writeThroughABadPointer>(2);
}

void jumpToNowhere() {
    callersOf<callThroughANullPointer>(2);
}

void abortNow() {
    std::abort();
}

// Runs `crash` in a child process that has the handler installed; the child's status.
int crashInChild(const std::string& reportPath, void (*crash)()) {
    pid_t child = fork();
    if (child == 0) {
        CMyExceptionHandler handler(reportPath);
        crash();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

TEST(CrashReport, EachFatalSignalAppendsOneReport) {
    ScratchFolder scratch;
    const std::string path = scratch.path("QuarvelExceptions.txt");
    int status = crashInChild(path, crashDeeply);
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::string report = scratch.read("QuarvelExceptions.txt");
    EXPECT_EQ(countOf(report, "//=====================================================\r\n"), 1u);
    EXPECT_EQ(countOf(report, "\r\nEnd of report.\r\n\r\n"), 1u);
    EXPECT_TRUE(report.starts_with("//====="));
    EXPECT_NE(report.find("Program version: 1.5.0.3\r\n"), std::string::npos);
    EXPECT_NE(report.find("Exception code: 0000000B ACCESS_VIOLATION\r\n"), std::string::npos);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::smatch match;
    ASSERT_TRUE(std::regex_search(
        report, match,
        std::regex(
            "\r\n[A-Z][a-z]{2} [A-Z][a-z]{2} [ 123][0-9] \\d\\d:\\d\\d:\\d\\d (\\d{4})\r\n\r\n")));
    EXPECT_EQ(std::stoi(match[1]), local.tm_year + 1900);
    // The fault lies in this test program, and so do the frames that led to it.
    const std::string program = "shell_tests";
    EXPECT_TRUE(
        std::regex_search(report, match,
                          std::regex("Fault address:  [0-9A-F]{16} [0-9A-F]{2}:[0-9A-F]{16} "
                                     "(\\S*)\r\n")));
    EXPECT_TRUE(match[1].str().ends_with(program)) << match[1];
    for (const char* name : {"RAX=", "RSP=", "R15=", "RIP=", "FLG=", "CS="})
        EXPECT_NE(report.find(name), std::string::npos) << name;
    std::size_t stack = report.find("\r\nCall stack:   (Using Intel Stack Walk)\r\nLogical addr  "
                                    "Module\r\n");
    ASSERT_NE(stack, std::string::npos);
    std::string walk = report.substr(stack);
    std::regex frame("[0-9A-F]{4}:[0-9A-F]{16} \\S*" + program + "\r\n");
    EXPECT_GE(std::distance(std::sregex_iterator(walk.begin(), walk.end(), frame),
                            std::sregex_iterator()),
              4); // the fault and its three callers
    // The walk through the unwind tables starts at the fault too.
    const std::string tablesHeader =
        "\r\nCall stack:   (Using Unwind Tables)\r\nLogical addr  Module  Function\r\n";
    std::size_t unwound = report.find(tablesHeader);
    ASSERT_NE(unwound, std::string::npos);
    std::string firstFrame = report.substr(unwound + tablesHeader.size());
    firstFrame.resize(firstFrame.find("\r\n"));
    EXPECT_TRUE(std::regex_match(firstFrame,
                                 std::regex("[0-9A-F]{4}:[0-9A-F]{16} \\S*" + program + ".*")))
        << firstFrame; // the handler's own frames are left out

    // A second crash appends a second report after the first.
    crashInChild(path, crashDeeply);
    std::string both = scratch.read("QuarvelExceptions.txt");
    EXPECT_TRUE(both.starts_with(report));
    EXPECT_EQ(countOf(both, "End of report."), 2u);
}

TEST(CrashReport, AnAbortIsReportedAndStillEndsTheProgram) {
    ScratchFolder scratch;
    int status = crashInChild(scratch.path("QuarvelExceptions.txt"), abortNow);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    std::string report = scratch.read("QuarvelExceptions.txt");
    EXPECT_NE(report.find("Exception code: 00000006 Aborted\r\n"), std::string::npos);
    EXPECT_EQ(countOf(report, "End of report."), 1u);
    // The C library keeps no frame pointers, so only the unwind tables lead from the
    // abort back to the code that called it.
    std::size_t unwound = report.find("(Using Unwind Tables)");
    ASSERT_NE(unwound, std::string::npos);
    EXPECT_NE(report.find("shell_tests", unwound), std::string::npos) << report;
}

// A jump to where no code is leaves the unwind tables nothing to start from: the walks
// start at the caller whose return address the call left on the stack.
TEST(CrashReport, AJumpToNoCodeIsWalkedFromItsCaller) {
    ScratchFolder scratch;
    crashInChild(scratch.path("QuarvelExceptions.txt"), jumpToNowhere);
    const std::string report = scratch.read("QuarvelExceptions.txt");
    EXPECT_NE(report.find("Fault address:  0000000000000000 "), std::string::npos) << report;
    EXPECT_NE(report.find("The fault address lies in no module"), std::string::npos) << report;
    const std::string tablesHeader =
        "\r\nCall stack:   (Using Unwind Tables)\r\nLogical addr  Module  Function\r\n";
    const std::size_t unwound = report.find(tablesHeader);
    ASSERT_NE(unwound, std::string::npos);
    const std::string walk = report.substr(unwound + tablesHeader.size());
    std::regex frame("[0-9A-F]{4}:[0-9A-F]{16} \\S*shell_tests[^\r]*\r\n");
    EXPECT_GE(std::distance(std::sregex_iterator(walk.begin(), walk.end(), frame),
                            std::sregex_iterator()),
              4) // the caller of the null pointer, its three callers and jumpToNowhere
        << walk;
}

// A program object made before the last one is gone (one replacing another) has two
// handlers alive for a while: a crash then is still reported once and ends the process,
// and once both are gone a crash is no more reported.
TEST(CrashReport, OverlappingHandlersReportOnceAndGiveTheHandlingBack) {
    ScratchFolder scratch;
    const std::string path = scratch.path("QuarvelExceptions.txt");
    auto crashWith = [&](bool keepOne) {
        pid_t child = fork();
        if (child == 0) {
            alarm(30); // a handler that faults again and again is stopped here
            auto first = std::make_unique<CMyExceptionHandler>(path);
            auto second = std::make_unique<CMyExceptionHandler>(path);
            first.reset();
            if (!keepOne)
                second.reset();
            crashDeeply();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    };
    int status = crashWith(true);
    EXPECT_FALSE(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM);
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(countOf(scratch.read("QuarvelExceptions.txt"), "End of report."), 1u);

    status = crashWith(false);
    EXPECT_FALSE(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM);
    EXPECT_EQ(countOf(scratch.read("QuarvelExceptions.txt"), "End of report."), 1u);
}

TEST(CrashReport, AFullReportFileMakesRoomForTheNextReport) {
    ScratchFolder scratch;
    const std::string old(CMyExceptionHandler::MaxReportFileSize, 'x');
    scratch.write("QuarvelExceptions.txt", old);
    crashInChild(scratch.path("QuarvelExceptions.txt"), crashDeeply);
    EXPECT_EQ(scratch.read("QuarvelExceptions.txt.old"), old);
    std::string report = scratch.read("QuarvelExceptions.txt");
    EXPECT_TRUE(report.starts_with("//====="));
    EXPECT_EQ(countOf(report, "End of report."), 1u);
}

TEST(CrashReport, SignalsAreNamedByKindAndCause) {
    struct Case {
        int signal, code;
        const char* name;
    };
    const Case cases[] = {
        {SIGSEGV, SEGV_MAPERR, "ACCESS_VIOLATION"}, {SIGBUS, BUS_ADRALN, "DATATYPE_MISALIGNMENT"},
        {SIGBUS, BUS_OBJERR, "IN_PAGE_ERROR"},      {SIGILL, ILL_ILLOPC, "ILLEGAL_INSTRUCTION"},
        {SIGILL, ILL_PRVOPC, "PRIV_INSTRUCTION"},   {SIGFPE, FPE_INTDIV, "INT_DIVIDE_BY_ZERO"},
        {SIGFPE, FPE_FLTDIV, "FLT_DIVIDE_BY_ZERO"}, {SIGFPE, FPE_FLTINV, "FLT_INVALID_OPERATION"},
        {SIGFPE, FPE_FLTOVF, "FLT_OVERFLOW"},       {SIGABRT, SI_TKILL, "Aborted"},
        {SIGUSR1, 0, "Unknown exception"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CMyExceptionHandler::GetExceptionString(c.signal, c.code), c.name)
            << c.signal << " " << c.code;
}

} // namespace
