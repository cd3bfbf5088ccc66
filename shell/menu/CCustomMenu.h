#pragma once
#include <cstdint>

class CIxoMenuBar;

/// Keeps the main menu bar in step with what the active window can do: captions and enabled
/// states of the MIDI, stepping, edit and file commands by menu status, and the check mark of
/// the show-value-layer command. Items are addressed by command id wherever they sit in the bar.
/// The item numbers callers pass beside each id are unused. Threads: main thread only.
class CCustomMenu {
public:
    CCustomMenu() = default;
    virtual ~CCustomMenu() = default;
    CCustomMenu(const CCustomMenu&) = delete;
    CCustomMenu& operator=(const CCustomMenu&) = delete;

    /// False when a menu is already attached (or menuBar is null); the bar is not owned.
    bool Create(CIxoMenuBar* menuBar);
    bool Destroy();

    bool EnableItem(uint32_t commandId, int item, bool enable);
    bool IsItemEnabled(uint32_t commandId, int item) const;
    bool CheckItem(uint32_t commandId, int item, bool check);
    /// At most 255 characters of text reach the item.
    bool RenameItem(uint32_t commandId, int item, const char* text);
    /// Renames and enables the managed commands for status 1, 2, 12, 13 or 14; any other
    /// status is stored and changes nothing.
    void SetMenuStatus(int status);

    int GetMenuStatus() const { return m_iMenuStatus; }
    CIxoMenuBar* GetMenuBar() const { return m_pMenuBar; }

private:
    CIxoMenuBar* m_pMenuBar = nullptr;
    int m_iMenuStatus = 0;
};
