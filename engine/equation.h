// A recorded expression: the instruction codes in postfix order, the number each
// push-number code carries, and the text each named code carries. Recorded once while the
// parser maps a statement, replayed many times for tables, graphs and tools.
#pragma once

#include "numerics/complex.h"
#include "numerics/dynamicarray.h"

#include <string>
#include <vector>

// The instruction codes. The built-in functions record the code of their row in the
// built-in table (28 to 193); those with a second form record that code + 1 for it.
enum Instruction : int {
    DeclareVariable = 0, // named: create the variable when it does not exist
    AssignVariable = 1,  // named: the top of the stack becomes the variable's value
    SetLowLimit = 2,     // named
    SetHighLimit = 3,    // named
    SetNumPoints = 4,    // named
    PushVariable = 6,    // named
    DeclareFunction = 7, // named: create the user function when it does not exist
    SetFunctionBody = 8, // named: the definition text of the current user function
    SelectFunction = 9,  // named
    PushConstant = 10,   // named
    DataFileName = 11,   // only a text: the file of the data list that follows
    PushNumber = 12,     // carries a value
    EndRelation = 13,
    StartRelation = 14,
    RelationLess = 15, // then <=, >, >=, ==, != up to 20, in the order of the relation codes
    Add = 21,
    Subtract = 22,
    Negate = 23,
    Multiply = 24,
    Divide = 25,
    Modulo = 26,
    FactorialOf = 27,
    Power = 33,
    OpenList = 194,
    CloseList = 195,
    AppendToList = 196,
    ReadDataFile = 197,
    EndStatement = 201,
};

class Equation {
public:
    int current_list = -1;     // the data list that list elements go to during a replay
    bool lists_opened = false; // a replay opened a data list since they were last emptied
    DynArray<long double, 10> data_lists[10];
    std::vector<int> ops;
    std::vector<Complex> operands;
    std::vector<std::string> names;
    // Where the replay last found the variable of each name, or -1: only a hint, checked
    // against the variable's name before use, so a variable deleted, renamed or defined
    // again between replays is looked up by name once more.
    std::vector<int> name_slots;
    // The short names of the user functions whose bodies the recording put in, in the
    // order met: what a computation replaying it holds locked (engine/computationlock.h).
    std::vector<std::string> functions;
    Equation* next = nullptr;
    Equation* prev = nullptr;

    // Appends one instruction: its code (except for 11, which only adds its text), the
    // value of a code 12, and the name of a named code.
    void set_instruction(int code, Complex value = {}, const char* name = nullptr);
    // Empties the data lists before a replay.
    void clear_data();

    static bool carriesName(int code);
};
