// What a running graph or tool holds while it lets the program's messages run: the
// variables it steps and the user functions its recorded expressions were built from.
// A held variable cannot be read, assigned, re-ranged or deleted by anything else, a held
// function cannot be redefined or deleted. The lock is a scope guard: whatever way the
// computation ends (its end, Stop, an error or a throw), each variable and function gets
// back the lock it had before, so a computation nested inside another leaves the outer
// one's locks in place. It finds what it holds again by name, never keeps a pointer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class Parser;

namespace qv::engine {

// The errors of an expression that reads, assigns or re-ranges a held variable, or
// redefines a held function.
inline constexpr std::string_view VariableLockedError =
    "Variable ' %s ' has been temporarily locked by another running process!";
inline constexpr std::string_view FunctionLockedError =
    "Function ' %s ' has been temporarily locked by another running process!";

class ComputationLock {
public:
    explicit ComputationLock(Parser& parser) : parser(&parser) {}
    ComputationLock(const ComputationLock&) = delete;
    ComputationLock& operator=(const ComputationLock&) = delete;
    ~ComputationLock() { Release(); }

    // Locks the variable (nothing for a name that is not one).
    void Variable(const std::string& name);
    // Locks the user functions that the parser's recorded equation number `equation`
    // (from 1) was built from.
    void FunctionsOf(int equation);
    // Gives back what this lock took, the last taken first; it holds nothing afterwards.
    void Release();

    // For its lifetime, what the lock holds is as it was before the lock took it, so that
    // the holder can record the expression it replays, which reads its variables; taken
    // again at its end. Only for a step that lets no message run.
    class Opened {
    public:
        explicit Opened(ComputationLock& lock) : lock(lock) { lock.set(false); }
        Opened(const Opened&) = delete;
        Opened& operator=(const Opened&) = delete;
        ~Opened() { lock.set(true); }

    private:
        ComputationLock& lock;
    };

private:
    struct Held {
        bool function;
        std::string name;
        bool wasLocked;
    };
    // Each held name locked (`locked`), or given the lock it had before.
    void set(bool locked);

    Parser* parser;
    std::vector<Held> held;
};

} // namespace qv::engine
