// The Qt control of a multi-line edit: a plain text editor that keeps two costs of a
// large text away. Its text length in the edit's count (UTF-8 bytes, CR LF breaks) comes
// from the document's character and line counts while the text is ASCII, and is otherwise
// computed once per change of the text instead of at every query; so do positions in that
// count (each line break in front of a position adds its CR). And, when lines do not
// wrap, a change of the control's width does not lay the whole document out again: the
// lines' layout does not depend on the width then, and redoing it would give every line of
// a text of hundreds of thousands of lines a layout object of its own.
// Every paste (the paste key, the Edit menu, a context menu) and every drop inserts the
// clipboard's or the drop's plain text, and nothing when it holds no text: the widget's
// own insertion reads the first format of the data unchecked and crashes on a clipboard
// that holds nothing.
#pragma once

#include <QPlainTextEdit>

class TPlainTextControl : public QPlainTextEdit {
public:
    explicit TPlainTextControl(QWidget* parent);

    // The text's length in UTF-8 bytes with CR LF breaks.
    int CrLfTextLength() const;
    // QtFromCrLfPosition and CrLfFromQtPosition of the control's document; an ASCII text
    // converts without reading the lines in front of the position.
    int QtFromCrLf(int crlfPosition) const;
    int CrLfFromQt(int qtPosition) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void TextChanged(int from, int added);

    bool NonAscii = false;           // the text may hold a character outside ASCII
    mutable int CrLfLengthKept = -1; // -1: to be computed
};
