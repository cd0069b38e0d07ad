#include "shell/crashreport.h"

#include "qvcommon/settingsfile.h"
#include "shell/version.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <ucontext.h>
#include <unistd.h>

namespace {

// Everything the handler touches lives here, made before any signal can come.
constexpr int handledSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr std::size_t maxPath = 4096;

char reportPath[maxPath];
char oldReportPath[maxPath + 8];
struct sigaction previousActions[NSIG];
// Handlers alive: only the first installs and only the last puts the previous handling
// back, so that one made before another is gone (a program object replacing another)
// never saves the report handler itself as the handling to go on with, which would fault
// again forever.
int liveHandlers = 0;
long localTimeOffset = 0; // seconds east of UTC when the handler was installed
alignas(16) char alternateStack[64 * 1024];
char mapsText[512 * 1024]; // /proc/self/maps, read when a report is written
std::size_t mapsLength = 0;
volatile sig_atomic_t writingReport = 0;

// A report line under construction, written out when full or flushed.
class ReportWriter {
public:
    explicit ReportWriter(int fd) : fd_(fd) {}
    ~ReportWriter() { flush(); }

    ReportWriter& text(const char* s) {
        while (*s)
            put(*s++);
        return *this;
    }
    ReportWriter& text(const char* s, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            put(s[i]);
        return *this;
    }
    // Upper-case hexadecimal with at least `width` digits.
    ReportWriter& hex(std::uint64_t value, int width) {
        char digits[16];
        int n = 0;
        do {
            digits[n++] = "0123456789ABCDEF"[value & 0xF];
            value >>= 4;
        } while (value != 0 && n < 16);
        for (int i = n; i < width; ++i)
            put('0');
        while (n > 0)
            put(digits[--n]);
        return *this;
    }
    // Decimal, right-aligned in `width` places filled with `fill`.
    ReportWriter& number(long value, int width = 0, char fill = ' ') {
        char digits[24];
        int n = 0;
        bool negative = value < 0;
        unsigned long magnitude =
            negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
        do {
            digits[n++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (negative)
            digits[n++] = '-';
        for (int i = n; i < width; ++i)
            put(fill);
        while (n > 0)
            put(digits[--n]);
        return *this;
    }
    void flush() {
        std::size_t done = 0;
        while (done < length_) {
            ssize_t written = ::write(fd_, buffer_ + done, length_ - done);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                break;
            done += static_cast<std::size_t>(written);
        }
        length_ = 0;
    }

private:
    void put(char c) {
        if (length_ == sizeof buffer_)
            flush();
        buffer_[length_++] = c;
    }

    int fd_;
    char buffer_[1024];
    std::size_t length_ = 0;
};

// Copies `size` bytes at `address` of this process; false when they are not readable.
bool readMemory(std::uintptr_t address, void* into, std::size_t size) {
    iovec local{into, size};
    iovec remote{reinterpret_cast<void*>(address), size};
    return ::process_vm_readv(::getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(size);
}

void readMaps() {
    mapsLength = 0;
    int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    while (mapsLength < sizeof mapsText) {
        ssize_t got = ::read(fd, mapsText + mapsLength, sizeof mapsText - mapsLength);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        mapsLength += static_cast<std::size_t>(got);
    }
    ::close(fd);
}

std::uint64_t parseHex(const char*& p, const char* end) {
    std::uint64_t value = 0;
    for (; p < end; ++p) {
        char c = *p;
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
        if (digit < 0)
            break;
        value = value * 16 + static_cast<std::uint64_t>(digit);
    }
    return value;
}

// The module of an address: its file, the number of the module's mapping that holds the
// address (from 1) and the address's offset from the module's load address (what a
// symbol lookup of the file takes). False for an address outside every mapped file.
struct LogicalAddress {
    const char* module = "";
    std::size_t moduleLength = 0;
    unsigned section = 0;
    std::uint64_t offset = 0;
};

bool GetLogicalAddress(std::uint64_t address, LogicalAddress& result) {
    const char* p = mapsText;
    const char* end = mapsText + mapsLength;
    const char* lastPath = nullptr;
    std::size_t lastPathLength = 0;
    std::uint64_t base = 0;
    unsigned section = 0;
    while (p < end) {
        const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', end - p));
        if (!lineEnd)
            lineEnd = end;
        std::uint64_t start = parseHex(p, lineEnd);
        if (p < lineEnd && *p == '-')
            ++p;
        std::uint64_t stop = parseHex(p, lineEnd);
        // The path is the sixth field: skip perms, offset, device and inode.
        for (int field = 0; field < 4 && p < lineEnd; ++field) {
            while (p < lineEnd && *p == ' ')
                ++p;
            while (p < lineEnd && *p != ' ')
                ++p;
        }
        while (p < lineEnd && *p == ' ')
            ++p;
        const char* path = p;
        std::size_t pathLength = static_cast<std::size_t>(lineEnd - p);
        bool isFile = pathLength > 0 && path[0] == '/';
        if (isFile && lastPath && pathLength == lastPathLength &&
            std::memcmp(path, lastPath, pathLength) == 0) {
            ++section;
        } else if (isFile) {
            base = start;
            section = 1;
        }
        if (isFile) {
            lastPath = path;
            lastPathLength = pathLength;
        }
        if (address >= start && address < stop) {
            if (!isFile)
                return false;
            result = {path, pathLength, section, address - base};
            return true;
        }
        p = lineEnd + 1;
    }
    return false;
}

// The local time in the fixed form "Www Mmm dd hh:mm:ss yyyy".
void writeTime(ReportWriter& out) {
    static const char* const weekdays[] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    long seconds = static_cast<long>(::time(nullptr)) + localTimeOffset;
    long days = seconds / 86400;
    long inDay = seconds % 86400;
    if (inDay < 0) {
        inDay += 86400;
        --days;
    }
    // Days since 1970-01-01 to a civil date.
    long z = days + 719468;
    long era = (z >= 0 ? z : z - 146096) / 146097;
    long dayOfEra = z - era * 146097;
    long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    long mp = (5 * dayOfYear + 2) / 153;
    long day = dayOfYear - (153 * mp + 2) / 5 + 1;
    long month = mp < 10 ? mp + 3 : mp - 9;
    long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    out.text(weekdays[((days % 7) + 7) % 7]).text(" ").text(months[month - 1]);
    out.number(day, 3).text(" ").number(inDay / 3600, 2, '0').text(":");
    out.number(inDay / 60 % 60, 2, '0').text(":").number(inDay % 60, 2, '0').text(" ");
    out.number(year);
}

void writeRegisters(ReportWriter& out, const ucontext_t* context) {
    out.text("\r\nRegisters:\r\n");
#if defined(__x86_64__)
    const greg_t* r = context->uc_mcontext.gregs;
    auto reg = [&](const char* name, int index, const char* after) {
        out.text(name).text("=").hex(static_cast<std::uint64_t>(r[index]), 16).text(after);
    };
    reg("RAX", REG_RAX, "  ");
    reg("RBX", REG_RBX, "  ");
    reg("RCX", REG_RCX, "  ");
    reg("RDX", REG_RDX, "\r\n");
    reg("RSI", REG_RSI, "  ");
    reg("RDI", REG_RDI, "  ");
    reg("RBP", REG_RBP, "  ");
    reg("RSP", REG_RSP, "\r\n");
    reg("R8 ", REG_R8, "  ");
    reg("R9 ", REG_R9, "  ");
    reg("R10", REG_R10, "  ");
    reg("R11", REG_R11, "\r\n");
    reg("R12", REG_R12, "  ");
    reg("R13", REG_R13, "  ");
    reg("R14", REG_R14, "  ");
    reg("R15", REG_R15, "\r\n");
    reg("RIP", REG_RIP, "  ");
    reg("FLG", REG_EFL, "\r\n");
    auto segments = static_cast<std::uint64_t>(r[REG_CSGSFS]);
    out.text("CS=").hex(segments & 0xFFFF, 4);
    out.text("   FS=").hex((segments >> 32) & 0xFFFF, 4);
    out.text("  GS=").hex((segments >> 16) & 0xFFFF, 4).text("\r\n");
#else
    (void)context;
    out.text("(not available on this processor)\r\n");
#endif
}

void IntelStackWalk(ReportWriter& out, std::uint64_t pc, std::uint64_t fp) {
    out.text("\r\nCall stack:   (Using Intel Stack Walk)\r\n");
    out.text("Logical addr  Module\r\n");
    constexpr std::uint64_t word = sizeof(std::uint64_t);
    for (int depth = 0; depth < 256; ++depth) {
        LogicalAddress logical;
        if (!GetLogicalAddress(pc, logical)) {
            out.text("\r\nFailed call to GetLogicalAddress!\r\n\r\n");
            return;
        }
        out.hex(logical.section, 4).text(":").hex(logical.offset, 16).text(" ");
        out.text(logical.module, logical.moduleLength).text("\r\n");

        std::uint64_t frame[2]; // the next frame pointer and the return address
        bool readable = readMemory(fp, frame, sizeof frame);
        // The frame's words between its return address and the next frame, at most 7.
        int count = 0;
        std::uint64_t words[7];
        if (readable)
            for (std::uint64_t at = fp + 2 * word; at < frame[0] && count < 7; at += word)
                if (!readMemory(at, &words[count++], word)) {
                    --count;
                    break;
                }
        out.text("              ");
        if (count == 0) {
            out.text("No arguments\r\n");
        } else {
            out.text("(");
            for (int i = 0; i < count; ++i)
                out.hex(words[i], 16).text(i + 1 < count ? " " : ")\r\n");
        }
        if (!readable || frame[1] == 0)
            return;
        std::uint64_t next = frame[0];
        std::uint64_t probe[2];
        if (next % word != 0 || next <= fp || !readMemory(next, probe, sizeof probe))
            return;
        pc = frame[1];
        fp = next;
    }
}

// The frame-pointer walk ends at the first frame of code built without frame pointers (the
// C library, Qt), which is where most faults lie. This second walk follows the unwind
// tables instead, from the faulting instruction through its callers, and names each frame's
// function where the module exports its symbol (the program exports its own).
void UnwindStackWalk(ReportWriter& out, std::uint64_t pc) {
    constexpr int maxFrames = 64;
    void* frames[maxFrames + 8];
    const int count = ::backtrace(frames, maxFrames + 8);
    // The first frames are this handler's and the signal trampoline's.
    int first = 0;
    while (first < count && reinterpret_cast<std::uintptr_t>(frames[first]) != pc)
        ++first;
    if (first == count)
        first = 0;
    out.text("\r\nCall stack:   (Using Unwind Tables)\r\n");
    out.text("Logical addr  Module  Function\r\n");
    for (int i = first; i < count && i < first + maxFrames; ++i) {
        const auto address = reinterpret_cast<std::uintptr_t>(frames[i]);
        LogicalAddress logical;
        GetLogicalAddress(address, logical);
        out.hex(logical.section, 4).text(":").hex(logical.offset, 16).text(" ");
        out.text(logical.module, logical.moduleLength);
        Dl_info symbol{};
        if (::dladdr(frames[i], &symbol) != 0 && symbol.dli_sname != nullptr) {
            out.text("  ").text(symbol.dli_sname).text("+0x");
            out.hex(address - reinterpret_cast<std::uintptr_t>(symbol.dli_saddr), 1);
        }
        out.text("\r\n");
    }
}

// A call through a null or freed function pointer jumps where no code is, and the unwind
// tables know nothing there: the walk would end at the fault. The call left its return
// address on top of the stack, so the saved context is moved, while the walks run, to where
// that call returns; the unwinder then goes on from the caller through its callers. The
// context is given back before the handler returns.
class CallerContext {
public:
    CallerContext(ucontext_t* context, std::uint64_t pc, std::uint64_t sp) : context_(context) {
#if defined(__x86_64__)
        LogicalAddress logical;
        std::uint64_t returnAddress = 0;
        if (GetLogicalAddress(pc, logical) || !readMemory(sp, &returnAddress, sizeof returnAddress))
            return;
        if (!GetLogicalAddress(returnAddress, logical))
            return;
        saved_ = context->uc_mcontext;
        context->uc_mcontext.gregs[REG_RIP] = static_cast<greg_t>(returnAddress);
        context->uc_mcontext.gregs[REG_RSP] = static_cast<greg_t>(sp + sizeof returnAddress);
        caller_ = returnAddress;
#else
        (void)pc;
        (void)sp;
#endif
    }
    ~CallerContext() {
        if (caller_ != 0)
            context_->uc_mcontext = saved_;
    }
    CallerContext(const CallerContext&) = delete;
    CallerContext& operator=(const CallerContext&) = delete;

    // The return address the walks start from, or 0 when they start at the fault.
    std::uint64_t caller() const {
        return caller_;
    }

private:
    ucontext_t* context_;
    mcontext_t saved_{};
    std::uint64_t caller_ = 0; // the context was moved when not 0
};

void GenerateExceptionReport(ReportWriter& out, int signal, const siginfo_t* info,
                             ucontext_t* context) {
    readMaps();
    out.text("//=====================================================\r\n");
    out.text("Program version: ").text(qv::ProgramVersion).text("\r\n");
    writeTime(out);
    out.text("\r\n\r\n");

    std::uint64_t pc = 0, fp = 0, sp = 0;
#if defined(__x86_64__)
    pc = static_cast<std::uint64_t>(context->uc_mcontext.gregs[REG_RIP]);
    fp = static_cast<std::uint64_t>(context->uc_mcontext.gregs[REG_RBP]);
    sp = static_cast<std::uint64_t>(context->uc_mcontext.gregs[REG_RSP]);
#endif
    const char* name = CMyExceptionHandler::GetExceptionString(signal, info->si_code);
    auto faultAddress = reinterpret_cast<std::uintptr_t>(info->si_addr);
    bool nearStack = signal == SIGSEGV && sp != 0 &&
                     (faultAddress > sp ? faultAddress - sp : sp - faultAddress) < 65536;
    if (nearStack)
        name = "STACK_OVERFLOW";
    out.text("Exception code: ").hex(static_cast<std::uint64_t>(signal), 8).text(" ");
    out.text(name).text("\r\n");

    LogicalAddress logical;
    GetLogicalAddress(pc, logical);
    out.text("Fault address:  ").hex(pc, 16).text(" ").hex(logical.section, 2).text(":");
    out.hex(logical.offset, 16).text(" ").text(logical.module, logical.moduleLength).text("\r\n");

    writeRegisters(out, context);
    const CallerContext callerContext(context, pc, sp);
    const std::uint64_t from = callerContext.caller() != 0 ? callerContext.caller() : pc;
    if (callerContext.caller() != 0)
        out.text("\r\nThe fault address lies in no module: the walks start where the call "
                 "that went there returns.\r\n");
    IntelStackWalk(out, from, fp);
    // Unwinding a broken stack may fault once more, which ends the process: what is
    // written so far stays.
    out.flush();
    UnwindStackWalk(out, from);
    out.text("\r\n");
}

int openReportFile() {
    int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC;
    int fd = ::open(reportPath, flags, 0600);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size >= CMyExceptionHandler::MaxReportFileSize) {
        ::close(fd);
        ::rename(reportPath, oldReportPath);
        fd = ::open(reportPath, flags, 0600);
    }
    return fd;
}

void OurUnhandledExceptionFilter(int signal, siginfo_t* info, void* context) {
    int savedErrno = errno;
    if (!writingReport) {
        writingReport = 1;
        int fd = openReportFile();
        if (fd >= 0) {
            {
                ReportWriter out(fd);
                GenerateExceptionReport(out, signal, info, static_cast<ucontext_t*>(context));
                out.text("\r\nEnd of report.\r\n\r\n");
            }
            ::fsync(fd);
            ::close(fd);
        }
    }
    // The signal's previous handling takes over: a fault happens again when the handler
    // returns, a sent signal is sent once more.
    ::sigaction(signal, &previousActions[signal], nullptr);
    if (info->si_code <= 0)
        ::raise(signal);
    errno = savedErrno;
}

} // namespace

CMyExceptionHandler::CMyExceptionHandler(const std::string& reportPath_) {
    std::size_t length = std::min(reportPath_.size(), maxPath - 1);
    std::memcpy(reportPath, reportPath_.data(), length);
    reportPath[length] = '\0';
    std::memcpy(oldReportPath, reportPath, length);
    std::memcpy(oldReportPath + length, ".old", 5);

    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (::localtime_r(&now, &local))
        localTimeOffset = local.tm_gmtoff;

    // The unwinder loads its library on first use, which allocates: never in the handler.
    void* warmUp[1];
    ::backtrace(warmUp, 1);

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_sigaction = OurUnhandledExceptionFilter;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    if (liveHandlers++ == 0) {
        for (int signal : handledSignals)
            ::sigaction(signal, &action, &previousActions[signal]);
    }
}

CMyExceptionHandler::~CMyExceptionHandler() {
    if (--liveHandlers > 0)
        return;
    for (int signal : handledSignals)
        ::sigaction(signal, &previousActions[signal], nullptr);
}

const char* CMyExceptionHandler::GetExceptionString(int signal, int code) {
    switch (signal) {
    case SIGSEGV:
        return "ACCESS_VIOLATION";
    case SIGBUS:
        return code == BUS_ADRALN ? "DATATYPE_MISALIGNMENT" : "IN_PAGE_ERROR";
    case SIGILL:
        return code == ILL_PRVOPC || code == ILL_PRVREG ? "PRIV_INSTRUCTION"
                                                        : "ILLEGAL_INSTRUCTION";
    case SIGTRAP:
        return code == TRAP_TRACE ? "SINGLE_STEP" : "BREAKPOINT";
    case SIGFPE:
        switch (code) {
        case FPE_INTDIV:
            return "INT_DIVIDE_BY_ZERO";
        case FPE_INTOVF:
            return "INT_OVERFLOW";
        case FPE_FLTDIV:
            return "FLT_DIVIDE_BY_ZERO";
        case FPE_FLTOVF:
            return "FLT_OVERFLOW";
        case FPE_FLTUND:
            return "FLT_UNDERFLOW";
        case FPE_FLTRES:
            return "FLT_INEXACT_RESULT";
        case FPE_FLTINV:
            return "FLT_INVALID_OPERATION";
        case FPE_FLTSUB:
            return "ARRAY_BOUNDS_EXCEEDED";
        default:
            return "Unknown exception";
        }
    case SIGABRT:
        return "Aborted";
    default:
        return "Unknown exception";
    }
}

std::string CrashReportPath() {
    return GetAppDataDir() + "QuarvelExceptions.txt";
}
