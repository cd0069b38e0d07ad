// Replace All of many matches in a worksheet runs under the application's progress dialog:
// the other windows take no input meanwhile, and Esc stops it.
#include "shell/progressdialog.h"
#include "tests/worksheet/worksheetfixture.h"

#include <QAbstractButton>
#include <QTimer>

namespace {

class WorksheetReplaceAll : public WorksheetTest {};

TEST_F(WorksheetReplaceAll, EscInItsProgressDialogStopsItAndANoticeSaysSo) {
    startWithDocument();
    std::string worksheet;
    for (int line = 0; line < 30000; ++line)
        worksheet += "f (x)\r\n";
    editor().SetWindowText(worksheet.c_str());
    editor().SearchData = {FR_DOWN, "f (x)", "F"};
    editor().CmEditReplace();
    ASSERT_EQ(editor().GetChildren().size(), 1u);
    QAbstractButton* replaceAll = nullptr;
    for (auto* button :
         editor().GetChildren().front()->GetHandle()->findChildren<QAbstractButton*>())
        if (button->text() == "Replace &All")
            replaceAll = button;
    ASSERT_TRUE(replaceAll);

    // In the first moment the progress dialog processes waiting messages: a letter for the
    // worksheet is refused, Esc in the dialog stops the replacements.
    std::string caption, line;
    QTimer::singleShot(0, editorWidget(), [&] {
        TProgressDialog* progress = app->GetProgressDialog();
        ASSERT_TRUE(progress && progress->IsWindow());
        caption = progress->GetHandle()->windowTitle().toStdString();
        line = progress->GetText();
        QTest::keyClick(editorWidget(), Qt::Key_X);
        QTest::keyClick(progress->GetHandle(), Qt::Key_Escape);
    });
    script.answer(IDOK);
    QTest::mouseClick(replaceAll, Qt::LeftButton);

    EXPECT_EQ(caption, "Replace All");
    EXPECT_EQ(line, "Replacing \"f (x)\" with \"F\".");
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0],
              "Replace All was stopped before it made a replacement: the text is as it was.");
    EXPECT_TRUE(text() == worksheet);
    EXPECT_FALSE(editor().IsModified());
    EXPECT_EQ(app->GetProgressDialog(), nullptr);

    // Run to its end, it replaces every match.
    QTest::mouseClick(replaceAll, Qt::LeftButton);
    std::string replaced;
    for (int line = 0; line < 30000; ++line)
        replaced += "F\r\n";
    EXPECT_TRUE(text() == replaced);
}

} // namespace
