// TZentorFrame: the main window, an MDI frame with the menu bar (drawn by the bitmap
// menu), a dockable tool bar, a status bar with the line number of the current document,
// and the MDI client in the middle. The tool bar has a short form (no document open) and a
// full form with a drop-down list of the open documents.
#pragma once

#include "platform/owl/gadgetwindow.h"
#include "platform/owl/mdi.h"
#include "shell/bitmapmenu.h"

#include <memory>
#include <string>
#include <vector>

class TComboBox;
class TDocumentHub;
class TTextGadget;
class TZentorApp;
class TZentorClient;

class TMyDockableControlBar : public TDockableControlBar {
public:
    TMyDockableControlBar(TWindow* frame, TZentorClient& client);
    TComboBox* GetDocumentList() const { return DocumentList; }

    void CmComLineSelect();
    void CmCheckContextHelp();

private:
    TZentorClient& Client;
    TComboBox* DocumentList;

    DECLARE_RESPONSE_TABLE(TMyDockableControlBar);
};

class TZentorFrame : public TDecoratedMDIFrame {
public:
    static constexpr const char* ClassName = "QuarvelWindow";

    TZentorFrame(const char* title, TResId menuResId, TZentorClient& client,
                 bool trackMenuSelection = true);
    ~TZentorFrame() override;

    const char* GetClassName() const { return ClassName; }
    TBmpMenu& GetBmpMenu() { return BmpMenu; }
    TMyDockableControlBar* GetToolBar() const { return ToolBar; }
    TStatusBar* GetStatusBar() const { return StatusBar; }
    TTextGadget* GetLineGadget() const { return LineGadget; }
    int GetHintMode() const { return HintMode; }

    // The tool bar's two forms.
    void InsertComLineGadgets();
    void RemoveComLineGadgets();
    bool IsFullToolBar() const { return FullToolBar; }
    void InsertToolBar();
    void RemoveToolBar();
    bool IsToolBarFloating() const;
    bool IsToolBarShown() const;

    // The document list of the tool bar; names are shown as their file names.
    void AddWindowToComboBox(const std::string& name);
    void SetWindowInComboBox(const std::string& name);
    void SetWindowInComboBox(int index);
    void DelWindowInComboBox(int index);
    void ReplaceWindowInComboBox(int index, const std::string& name);
    // Entry `index` reads `entry` as it is (no file name taken from it) and is selected.
    void ShowWindowInComboBox(int index, const std::string& entry);
    // The part of a document name the list shows: after its last ":", "\" or "/".
    static std::string ListName(const std::string& name);

    // Sets the tool-bar button of command `id` down or up (when the tool bar has it).
    void PressButton(int id, bool down);

    // The tool tip of a command: the bitmap menu's, else the string of the same id.
    std::string GetHintText(int commandId) const;

    void CmShowToolBar();
    void CeShowToolBar(TCommandEnabler& enabler);
    void CmShowHints();
    void CeShowHints(TCommandEnabler& enabler);
    void CmOpenVariableManager();
    void CmOpenFunctionManager();
    void CmOpenFunctionLibrary();
    void CmOpenCalculusUtility();
    void CmOpenMathToolsUtility();
    void CmOpenQuickGraphUtility();
    void CeHasDocument(TCommandEnabler& enabler);

    bool IdleAction(long idleCount) override;
    void EvDropFiles(TDropInfo dropInfo) override;

protected:
    void SetupWindow() override;
    void RealizeMenu() override;

private:
    void SetupStatusBar();
    void SetupSpeedBar();
    void UpdateToolTips();
    TGadget* MakeButton(int id);
    TGadget* MakeSeparator();
    TDocumentHub* CurrentDocument() const;
    // The document applies the command convention itself.
    void ForwardToDocument(void (TDocumentHub::*command)());

    TZentorClient& Client;
    TBmpMenu BmpMenu;
    bool ToolBarShown = true;
    int HintMode = 2;
    bool FlatButtons = false;
    TStatusBar* StatusBar = nullptr;
    TTextGadget* LineGadget = nullptr;
    bool ShowingGraph3DKeys = false; // the message area names the keys of a 3-D graph
    TMyDockableControlBar* ToolBar = nullptr;
    bool FullToolBar = false;
    // The gadgets of the full form that the short one leaves out, in tool-bar order;
    // those not on the tool bar are kept here.
    std::vector<TGadget*> DocumentGadgets;
    std::vector<std::unique_ptr<TGadget>> SpareGadgets;

    DECLARE_RESPONSE_TABLE(TZentorFrame);
};
