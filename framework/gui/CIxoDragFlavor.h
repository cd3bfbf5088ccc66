#pragma once
#include <cstdint>

class CIxoOffscreenContext;

/// One typed block of a drag: the bytes are the sender's (or, for an incoming drag, the
/// window's for the time of one callback), never owned by the flavor.
struct tagIxoDragItem {
    uint32_t type;
    const void* data;
    int32_t size;
    int32_t index;
};

/// The items and the image of one drag, outgoing (built by a sender, then tracked) or incoming
/// (built by a window from a drop, attribute bit 0 set).
///
/// Threads: main thread only.
class CIxoDragFlavor {
public:
    /// Attribute bit: the flavor describes an incoming drag and cannot be tracked.
    static constexpr uint32_t kAttributeIncoming = 1;

    CIxoDragFlavor();
    ~CIxoDragFlavor();
    CIxoDragFlavor(const CIxoDragFlavor&) = delete;
    CIxoDragFlavor& operator=(const CIxoDragFlavor&) = delete;

    /// False when already created. Clears items and attribute and makes a w x h drag image.
    bool Create(int w, int h);
    /// Frees the item array (not the bytes) and the image.
    void Destroy();
    bool IsCreated() const { return m_bCreated; }
    void SetAttribute(uint32_t attribute) { m_uAttribute = attribute; }
    uint32_t GetAttribute() const { return m_uAttribute; }
    /// The picture shown under the pointer; the sender draws into it before TrackDrag.
    CIxoOffscreenContext* GetDragImage() const { return m_pImage; }

    /// Appends an item; index -1 stores the item's own position. Nothing is added when memory
    /// runs out.
    void AddData(uint32_t type, const void* data, int32_t size, int32_t index);
    int32_t GetItemCount() const { return m_iCount; }
    /// The item, or null past the end.
    const tagIxoDragItem* GetItem(int32_t index) const;
    /// The item's type; 0 past the end.
    uint32_t GetType(int32_t index) const;
    uint32_t GetType() const { return GetType(0); }
    /// Copies the item's bytes into dst. False past the end and when len is not exactly the
    /// item's size: a short or oversized item is never read.
    bool GetData(int32_t index, void* dst, int32_t len) const;
    bool GetData(void* dst, int32_t len) const { return GetData(0, dst, len); }

    /// Runs the drag modally from the pointer, the image's top-left corner at (dx, dy) from it.
    /// Returns the drop effect: 0 none, 1 move, 2 copy, 3 alias. 0 at once for an incoming,
    /// uncreated or empty flavor.
    int32_t TrackDrag(int dx, int dy);

private:
    CIxoOffscreenContext* m_pImage = nullptr;
    uint32_t m_uAttribute = 0;
    tagIxoDragItem* m_pItems = nullptr;
    int32_t m_iCount = 0;
    bool m_bCreated = false;
};
