#pragma once
#include <cstdint>
#include <memory>
#include <string>

/// One application menu bar, loaded by name from an interface file, shown in the frame on
/// request.
///
/// The interface file "main" is the folder resources/main/; the menu bar "MainMenuBar" is the
/// first menu bar of main/MainMenuBar.ui. Each action carries its command id as the string
/// property "command"; choosing it sends the id to the application object. The bar is shown
/// in the frame window that holds the screen widget (see IxoMouseQt.h) unless a host was set
/// with IxoSetMenuBarHost. Threads: main thread only.
class CIxoMenuBar {
public:
    CIxoMenuBar();
    virtual ~CIxoMenuBar();
    CIxoMenuBar(const CIxoMenuBar&) = delete;
    CIxoMenuBar& operator=(const CIxoMenuBar&) = delete;

    /// Menu-bar resources do not exist here: false.
    virtual bool Load(int resourceId);
    /// False when a menu bar is already held, or the file or the menu bar in it is missing.
    virtual bool LoadFromNib(const char* nibName, const char* menuBarName);
    /// False when none is held. Takes the bar out of the frame when it is shown there.
    virtual bool Destroy();
    /// Never called here: no system menu carries a Quit item on this platform.
    virtual void OnMacRemoveQuitMenu() {}

    /// False when none is held (the frame's menus stay as they are); otherwise shows this bar.
    bool SetMenuBar();
    void MacCheckMenuMgrAttr() {}
    bool IsLoaded() const;

    // Items by four-character command id, wherever they sit in this bar (submenus too).
    /// Enables or disables every item with the id; false when none is held or no item has it.
    bool EnableCommand(uint32_t commandId, bool enable);
    /// Whether the first item with the id is enabled; false when none is held or none has it.
    bool IsCommandEnabled(uint32_t commandId) const;
    /// Sets or removes the check mark of every item with the id; false as EnableCommand.
    bool CheckCommand(uint32_t commandId, bool check);
    /// Whether the first item with the id carries the check mark.
    bool IsCommandChecked(uint32_t commandId) const;
    /// Sets the text of the first item with the id, read as the program's single-byte text
    /// (Latin-1); false when none is held, no item has the id or text is null.
    bool RenameCommand(uint32_t commandId, const char* text);
    /// The text of the first item with the id in the program's single bytes; empty when none.
    std::string GetCommandText(uint32_t commandId) const;
    /// The menu bar shown now, null when none.
    static CIxoMenuBar* GetCurrent();

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
