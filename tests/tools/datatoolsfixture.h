// A worksheet document with one of the data tool pages in a sheet of its own, as the math
// tools sheet holds it.
#pragma once

#include "platform/owl/propertysheet.h"
#include "resources/stringtable.h"
#include "tests/support/typeatfocus.h"
#include "tests/worksheet/worksheetfixture.h"

#include <string>

class DataToolsTest : public WorksheetTest {
protected:
    ~DataToolsTest() override { closeSheet(); }

    // The editor's text, and below the texts of the string table.
    using WorksheetTest::text;

    // Opens the sheet with a page of type Page on the current document.
    template <class Page> Page& openPage() {
        sheet = new TPropertySheet(nullptr, "MATH TOOLS");
        auto* page = new Page(sheet, &document());
        sheet->Create();
        QApplication::processEvents();
        return *page;
    }
    void closeSheet() {
        delete sheet;
        sheet = nullptr;
    }

    static std::string text(int id) {
        const char* loaded = qv::res::LoadString(id);
        return loaded ? loaded : "";
    }
    // The text of string `id` with its "%s" replaced.
    static std::string text(int id, const std::string& insert) {
        std::string result = text(id);
        if (auto at = result.find("%s"); at != std::string::npos)
            result.replace(at, 2, insert);
        return result;
    }
    // Answers the next file dialog with `path`.
    void chooseFile(const std::string& path) {
        script.then([path](TModalRequest& request) {
            dynamic_cast<TFileDialogRequest&>(request).Data.FileName = path;
            return IDOK;
        });
    }
    template <class Control> static Control& control(TWindow& window, int id) {
        return *dynamic_cast<Control*>(window.ChildWithId(id));
    }
    // As a user replaces the number in the box `id` of a page: a click into it, End,
    // Backspace over the old number, then `keys` ("\t" is Tab) at the focus.
    void typeIntoNumberBox(TDialog& page, int id, const QString& keys) {
        QWidget* box = page.GetDlgItem(id);
        ASSERT_NE(box, nullptr);
        sheet->GetHandle()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet->GetHandle()));
        box->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QTest::keyClick(box, Qt::Key_End);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(box, Qt::Key_Backspace);
        TypeAtFocus(keys);
    }

    TPropertySheet* sheet = nullptr;
};
