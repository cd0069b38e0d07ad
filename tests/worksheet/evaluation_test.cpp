// Lines typed into a worksheet and evaluated: the answers written into the text, the
// statements of a line, comments, earlier answers, the keys of the three methods, the
// error notice, the sounds and the lists that follow the parser.
#include "tests/worksheet/worksheetfixture.h"

namespace {

using Evaluation = WorksheetTest;

TEST_F(Evaluation, EnterWritesTheAnswerAndStartsANewLine) {
    startWithDocument();
    enterLine("2+3");
    EXPECT_EQ(text(), "2+3 = 5\r\n");
    EXPECT_EQ(caret(), 9);
    EXPECT_EQ(editor().GetLastAnswer(), "5");
    EXPECT_TRUE(played("Command.wav"));
}

TEST_F(Evaluation, EvaluatingALineAgainReplacesItsAnswer) {
    startWithDocument();
    enterLine("2+3");
    // Edit the expression, then evaluate the line in place with F4.
    editor().SetSelection(1, 2);
    type("*");
    press(Qt::Key_F4);
    EXPECT_EQ(text(), "2*3 = 6\r\n");
    editor().SetSelection(0, 0);
    press(Qt::Key_Return);
    EXPECT_EQ(text(), "2*3 = 6\r\n\r\n");
}

// A line as typed, and the line after Enter.
struct LineCase {
    const char* typed;
    const char* evaluated;
};

TEST_F(Evaluation, LinesGiveTheirAnswers) {
    const LineCase cases[] = {
        {"SQRT[4]", "SQRT[4] = 2 : -2"},
        {"a = 2;", "a = 2;"},
        {"a = 2; a*3", "a = 2; a*3 = 6"},
        {"2+3   // the sum", "2+3 = 5   // the sum"},
        {"// 2+3", "// 2+3"},
        {"2+3 = 7", "2+3 = 5"},
        {"2+3 = 5 : -5 // note", "2+3 = 5 // note"},
        {"y = 2*3 = 7", "y = 2*3 = 6"},
        {"c = 5; 2+3 = 9; c", "c = 5; 2+3; c = 5"},
        {"c == 5", "c == 5 = 1"},
    };
    startWithDocument();
    for (const LineCase& line : cases) {
        editor().SetWindowText("");
        enterLine(line.typed);
        EXPECT_EQ(text(), std::string(line.evaluated) + "\r\n") << line.typed;
    }
    EXPECT_FALSE(app->IsErrorNoticeShown());
    EXPECT_EQ(parser().get_var_value("y").re, 6);
}

TEST_F(Evaluation, AnAssignedVariableAnswersLaterLines) {
    startWithDocument();
    enterLine("a = 2;");
    EXPECT_TRUE(played("Add.wav"));
    enterLine("a");
    EXPECT_EQ(text(), "a = 2;\r\na = 2\r\n");
}

TEST_F(Evaluation, AnErrorShowsTheNoticeUntilTheNextKey) {
    startWithDocument();
    enterLine("x = 4; 2+");
    EXPECT_EQ(text(), "x = 4; 2+\r\n");
    EXPECT_TRUE(app->IsErrorNoticeShown());
    EXPECT_EQ(parser().get_var_value("x").re, 4); // what came before the error stays
    EXPECT_FALSE(parser().IsAnError());
    EXPECT_FALSE(played("Error.wav"));
    press(Qt::Key_Left);
    EXPECT_FALSE(app->IsErrorNoticeShown());
}

TEST_F(Evaluation, ALineOfBlanksBeforeACommentIsEvaluated) {
    startWithDocument();
    enterLine("  // note");
    EXPECT_TRUE(app->IsErrorNoticeShown());
}

TEST_F(Evaluation, ShiftEnterEvaluatesWithoutBreakingTheLine) {
    startWithDocument();
    app->SetCalculationMethod(0);
    enterLine("1+1");
    EXPECT_EQ(text(), "1+1\r\n");
    type("2+2");
    press(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(text(), "1+1\r\n2+2 = 4");
}

TEST_F(Evaluation, TheEqualsKeyEvaluatesAfterAnythingButARelation) {
    startWithDocument();
    app->SetCalculationMethod(2);
    type("4*2=");
    EXPECT_EQ(text(), "4*2 = 8");
    press(Qt::Key_Return);
    type("b := 7=");
    EXPECT_EQ(parser().get_var_value("b").re, 7);
    press(Qt::Key_Return);
    type("1<=2!=0");
    EXPECT_EQ(text(), "4*2 = 8\r\nb := 7\r\n1<=2!=0");
}

TEST_F(Evaluation, CtrlIsReadFromEachKey) {
    startWithDocument();
    type("abc");
    press(Qt::Key_Delete, Qt::ControlModifier); // Clear All
    EXPECT_EQ(text(), "");
    type("xyz");
    press(Qt::Key_Home);
    press(Qt::Key_R, Qt::ControlModifier); // Replace, without typing an "r"
    press(Qt::Key_Delete);                 // one character, not the whole text
    EXPECT_EQ(text(), "yz");
}

TEST_F(Evaluation, TheListsShowWhatTheLinesDefine) {
    startWithDocument();
    enterLine("a = 2");
    enterLine("f[x] = x^2+a");
    EXPECT_EQ(rows(document().GetVarListWindow()), std::vector<std::string>{"a = 2"});
    EXPECT_EQ(rows(document().GetFunListWindow()), std::vector<std::string>{"f[x] = x^2+a"});
    enterLine("f[3]");
    EXPECT_EQ(text(), "a = 2\r\nf[x] = x^2+a\r\nf[3] = 11\r\n");
}

} // namespace
