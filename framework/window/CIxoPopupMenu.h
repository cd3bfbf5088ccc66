#pragma once
#include <cstdint>
#include <memory>

class CIxoWindow;

/// A popup menu built item by item (or loaded from the interface folder), popped up at a point
/// of a window; items are addressed by their 0-based position and carry an id of the caller's.
///
/// Item texts are shown literally. TrackPopup blocks until the user chooses or dismisses; a
/// test (or anything else that must not block) can put its own chooser in place with
/// SetTrackHandler. Main thread only.
class CIxoPopupMenu {
public:
    /// Stands in for the user: gets the menu, the point in screen coordinates and the default
    /// index, answers the chosen index or -1.
    using TrackHandler = int32_t (*)(CIxoPopupMenu* menu, int32_t x, int32_t y,
                                     int32_t defaultIndex);

    CIxoPopupMenu();
    virtual ~CIxoPopupMenu();
    CIxoPopupMenu(const CIxoPopupMenu&) = delete;
    CIxoPopupMenu& operator=(const CIxoPopupMenu&) = delete;

    /// False when a menu exists already. The id is kept but enters no menu list.
    bool Create(int32_t menuId);
    /// The menu menuName of the interface folder nibName ("main"): resources/<nib>/<menu>.ui,
    /// whose top widget is a QMenu. False when a menu exists already or nothing loads.
    bool LoadFromNib(const char* nibName, const char* menuName);
    bool Destroy();
    /// Inserts a new item so that it becomes item index (cut to the item count).
    bool InsertItem(int32_t index, int32_t id, const char* text);
    bool RenameItem(int32_t index, const char* text);
    /// Without a menu: the "MenuRef = 0." alert, false.
    bool EnableItem(int32_t index, bool enable);
    bool CheckItem(int32_t index, bool check);
    void EnableAllItems(bool enable);
    void CheckAllItems(bool check);
    /// 0 when there is no menu or no such item.
    int32_t GetItemId(int32_t index) const;
    /// (x, y) in window's content coordinates (screen coordinates without a window). Returns
    /// the chosen index, or -1 when nothing was chosen or there is no menu.
    int32_t TrackPopup(int32_t x, int32_t y, CIxoWindow* window, int32_t defaultIndex);

    bool HasMenu() const;
    int32_t GetItemCount() const;
    /// The item's text as given (Latin-1), for the chooser; empty for no item.
    const char* GetItemText(int32_t index) const;
    bool IsItemEnabled(int32_t index) const;
    bool IsItemChecked(int32_t index) const;

    /// Null puts the platform's own menu back.
    static void SetTrackHandler(TrackHandler handler);

    struct Impl;
    Impl* MacGetImpl() const { return m_pImpl.get(); }

private:
    std::unique_ptr<Impl> m_pImpl;
};
