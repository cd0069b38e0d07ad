// TZentorComLineChild: the document frame, the MDI child around one document window. It
// owns the document's font and text colour (the document file's FONT section, or Arial 13
// pixels bold in black), hands them to the document's panes, and offers the Font command.
#pragma once

#include "platform/owl/font.h"
#include "shell/documentframe.h"
#include "worksheet/document/documentfont.h"

#include <memory>

class TWorksheetHub;

class TZentorComLineChild : public TDocumentFrame {
public:
    TZentorComLineChild(TZentorClient& client, const char* title, TDocumentHub* hub);
    ~TZentorComLineChild() override;

    TWorksheetHub* GetDocumentWindow() const;

    const TFont& GetFont() const { return *Font; }
    // The font as the document file keeps it; after changing it, FontChanged.
    DocumentFont& GetDocumentFont() { return FontRecord; }
    void FontChanged();
    // Gives a pane the document's font and text colour.
    void ApplyFont(TWindow& pane) const;
    // The character sizes of the font: average width, line height, capitals' width.
    void GetAvgCharDims();
    int GetAvgCharWidth() const { return AvgCharWidth; }
    int GetCharHeight() const { return CharHeight; }
    int GetCapsWidth() const { return CapsWidth; }

    void CmChoosefont();

private:
    int AvgCharWidth = 0;
    int CharHeight = 0;
    int CapsWidth = 0;
    std::unique_ptr<TFont> Font;
    DocumentFont FontRecord;

    DECLARE_RESPONSE_TABLE(TZentorComLineChild);
};
