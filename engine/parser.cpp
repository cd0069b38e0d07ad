// The parser's life cycle and the evaluation of one statement.
#include "engine/parser.h"

#include "engine/complexlayer.h"
#include "engine/messagetext.h"
#include "numerics/messagesink.h"
#include "numerics/recovery.h"
#include "platform/win/profile/filestore.h"

Parser::Parser(const std::string& libFolder, const std::string& userFolder)
    : Statistics(libFolder.c_str()), lib_folder(libFolder), lib_path(libFolder + "Quarvel.lib"),
      user_folder(userFolder), user_lib_path(userFolder + "QuarvelUser.lib") {
    SetSolvingMap(false);
    // Each library is checked separately, so one unreadable file leaves the other usable.
    if (CheckFunctionLibraryAccess(lib_path)) {
        lib_file = std::make_unique<VarFunIniFile>(lib_path);
    }
    if (CheckFunctionLibraryAccess(user_lib_path)) {
        user_lib_file = std::make_unique<VarFunIniFile>(user_lib_path);
    }
}

Parser::~Parser() {
    reset();
}

bool Parser::CheckFunctionLibraryAccess(const std::string& path) {
    const int error = qv::win::checkReadableFile(path);
    if (error == 0) {
        return true;
    }
    qv::showMessage(qv::win::withRefusalReason(
                        qv::formatMessage("The Quarvel function library file \" %s \" could not be "
                                          "opened! If the file exist's, check your system level "
                                          "access privilages.",
                                          {path}),
                        error),
                    "File Access", qv::MB_OK | qv::MB_ICONEXCLAMATION | qv::MB_TASKMODAL);
    return false;
}

const std::string& Parser::eval_exp(std::string_view text, bool silent, bool prefix,
                                    bool fraction) {
    Complex result;
    return eval_exp(text, result, silent, prefix, fraction);
}

bool Parser::evaluate_value(const char* text, Complex& value, std::string& error) {
    if (text == nullptr)
        return false;
    eval_exp(text, value, true, false, false);
    if (!IsAnError())
        return true;
    error = GetLastError();
    return false;
}

const std::string& Parser::eval_exp(std::string_view text, Complex& result, bool silent,
                                    bool prefix, bool fraction) {
    // This comes before any working state is touched, because the running computation still uses
    // this parser. The old answer is emptied so that a refused caller does not read it as its own.
    if (refuse_while_busy(silent)) {
        answer_text.clear();
        return answer_text;
    }
    ComplexLayerScope complexLayer;
    evaluating = true;
    // The statement is copied because the steps below trim it and insert brackets in place.
    work_text.assign(text);
    ClearLastError();
    real_root_taken = false;
    SetSilentMode(silent);
    answer_prefix = prefix;
    // Declared outside the try block, so the handler can empty it and the answer can still be
    // taken from it afterwards.
    AnswerStream out;
    init_answer_stream(out);
    try {
        token.clear();
        remove_end_spaces(work_text);
        insert_brackets(work_text, 1);
        check_valid_input();
        check_balanced_parens();
        prog = 0;
        implicit_mult = false;
        var_changed = false;
        func_changed = false;
        if (eval_exp0(out, result)) {
            check_statement_end();
            record(EndStatement);
            // An empty stream means that evaluation wrote no text of its own, so the value is
            // formatted here. Otherwise the text already written is the answer, unless a variable
            // changed.
            if (out.empty()) {
                if (answer_prefix) {
                    out << " = ";
                }
                stream_answer(result, out, -1, fraction);
            } else if (var_changed) {
                out.clear();
            }
            // A statement that ends in a RecoveryJump skips this, so it does not mark the
            // variables as unsaved.
            if (var_changed) {
                vars_saved = false;
            }
        }
    } catch (const qv::RecoveryJump&) {
        // The jump may have cut a built-in short, so the decimal working values are released here,
        // and a partly written answer is dropped.
        mapm_values.release();
        FreeMapmValues();
        out.clear();
    }
    if (func_changed) {
        funcs_saved = false;
        parser_error = false;
    }
    reset();
    answer_text = out.str();
    return answer_text;
}

// Leaves the error state, the answer text and the change flags alone, since callers read them
// after eval_exp has returned. limit_digits lasts for one evaluation and must be set again before
// the next. Clearing the two library flags lets the next evaluation look at the library files
// again.
void Parser::reset() {
    token.clear();
    saved_name.clear();
    work_text.clear();
    typed_text.clear();
    expanded_calls.clear();
    found_lib_function.reset();
    prog = 0;
    nesting = 0;
    limit_digits = false;
    mapping = false;
    evaluating = false;
    library_checked = false;
    user_library_checked = false;
}

int Parser::record_equation(std::string_view text, bool silent, bool prefix) {
    if (refuse_while_busy(silent)) {
        return 0;
    }
    equation = equations.add();
    // The new equation is the last in the list, so the count is its number: with three recorded
    // before, this gives 4.
    const int number = equations.count();
    ClearLastError();
    // Has to be set for each recording, because the reset() that ends eval_exp switches it off.
    mapping = true;
    eval_exp(text, silent, prefix, false);
    mapping = false;
    return number;
}

// Later equations move down by one: after number 2 of 4 is deleted, the former 3 answers to 2.
// Callers that keep numbers must allow for this. Zero and negative numbers are ignored without an
// error.
void Parser::delete_equation(int n) {
    if (n <= 0) {
        return;
    }
    if (n > equations.count()) {
        parser_exception(20);
        // Reached when the no-jump mode lets parser_exception come back.
        return;
    }
    Equation* walk = equations.gethead();
    // Takes n - 1 steps from the head, so n = 3 moves twice.
    for (int i = 1; i < n && walk != nullptr; ++i) {
        walk = walk->next;
    }
    if (walk == nullptr) {
        qv::showMessage("Internally mapped equation could not be deleted.", "Equation Mapper",
                        qv::MB_OK | qv::MB_ICONEXCLAMATION | qv::MB_TASKMODAL);
        return;
    }
    equations.del(walk);
    // The current equation may be the one just deleted, so the pointer is cleared whichever number
    // was given.
    equation = nullptr;
}
