// A named complex variable of a worksheet, with the range (low limit, high limit, number
// of points) through which graphs, tables and the tools step it.
#pragma once

#include "engine/answerstream.h"
#include "numerics/complex.h"

#include <memory>
#include <string>

class Variable {
public:
    std::string name;
    std::string text; // the last text built by GetVarValueStr or GetVarIncValueStr
    bool assigned = false;
    Complex value;
    Complex low;
    Complex high;
    Complex increment;        // (high - low) / increments
    long increments = 0;      // points - 1; 0 without a range
    long points = 1;          // 1 without a range
    bool incremented = false; // the variable has a usable range
    bool locked = false;      // a running graph or tool steps it; expressions may not read it
    // Declared by a running graph or tool for its run only, and removed at its end; the
    // user's own declaration of the name makes it the user's (the parser clears it).
    bool temporary = false;
    long index = 0; // the point of the range the steps are at: value is Point(index)
    // While a computation steps or re-ranges the variable in place: the variable as the user
    // declared it, which the computation gives back at its end. A document saved meanwhile
    // holds this, never the run's state. Kept by the outermost computation only.
    std::shared_ptr<const Variable> declared;
    // Links of a list of variables (the common variables of a graph); never copied.
    Variable* next = nullptr;
    Variable* prev = nullptr;

    // An unnamed variable without a value, as a list makes its elements.
    Variable() = default;
    // A variable without a range.
    Variable(std::string name, Complex value, bool assigned);
    // A variable over a range; its value is the low limit.
    Variable(std::string name, Complex low, Complex high, long points);
    // A copy of another variable's name, range, value and assigned flag; not locked, not
    // temporary, no kept declaration.
    explicit Variable(const Variable* other);
    // Takes the other's name, range, value and assigned flag; keeps its own lock, temporary
    // mark and kept declaration.
    Variable& operator=(const Variable& other);

    // The range setters recompute the increment; setting the number of points puts the
    // value back on the low limit. Each answers whether the variable now has a range part.
    bool SetVarNumIncrmnts(long n);
    bool SetVarNumPoints(long n);
    bool SetVarLowLimit(Complex l);
    bool SetVarHiLimit(Complex h);

    // Keeps the variable as it is now as its declaration, before a computation changes it in
    // place; true when this call kept it, false when an outer computation's is kept already
    // (that one is the user's). The one that kept it drops it once the variable is back.
    bool KeepDeclaration();
    void DropDeclaration() { declared.reset(); }

    // Point k of the range (0 to increments), computed from k rather than by adding the
    // increment k times: low for 0, high for the last, and a point the range holds exactly
    // (0 on -1..1) is exactly that.
    Complex Point(long k) const;

    // One step toward the high limit (the last step lands exactly on it); false at the end.
    bool Increment();
    // One step toward the low limit; false at the start.
    bool Decrement();
    // Back to the low limit, when the variable has a range.
    void ResetIncrement();

    // "?" when unassigned; else the value, followed, when `withRange` is set and the
    // variable has a range, by " (low,high,points,increment)".
    const std::string& GetVarValueStr(int precision, bool withRange);
    void GetVarValueStr(AnswerStream& out, int precision, bool withRange) const;
    // "?" when unassigned; else "low,high,points" for a range asked for, else the value.
    void GetVarDefStr(AnswerStream& out, int precision, bool withRange) const;
    // "low,high,points" of the range; "0,0,0" without one.
    const std::string& GetVarIncValueStr(int precision);
    void GetVarIncValueStr(AnswerStream& out, int precision) const;

    // Writes one value; a positive precision sets the stream's digits, 0 sets one digit,
    // a negative one keeps the stream's.
    static void StreamVariable(Complex value, AnswerStream& out, int precision);

private:
    // Sets the low or the high limit; the same value as before clears the range.
    bool setLimit(Complex& limit, Complex l);
    void recomputeIncrement();
    void writeRange(AnswerStream& out, int precision) const;
};
