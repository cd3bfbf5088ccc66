/*
 * Gathers typed data blocks and a picture, then runs them as one modal Qt drag. Create makes the
 * picture and starts an empty list, AddData appends to it, and TrackDrag groups the blocks by type
 * into MIME data. Only pointers are stored, so the sender's bytes must stay valid as long as items
 * are read.
 */
#include "CIxoDragFlavor.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QPixmap>
#include <QWidget>
#include <cstring>
#include <map>
#include <vector>

#include "CIxoMouse.h"
#include "CIxoOffscreenContext.h"
#include "IxoBmpQt.h"
#include "IxoDragMime.h"
#include "IxoUtil.h"

CIxoDragFlavor::CIxoDragFlavor() = default;

CIxoDragFlavor::~CIxoDragFlavor() {
    if (m_bCreated)
        Destroy();
}

bool CIxoDragFlavor::Create(int w, int h) {
    if (m_bCreated)
        return false;
    // AddData does not ask for Create first, so a list may already exist; it is dropped here.
    IxoMemFree(m_pItems);
    m_pItems = nullptr;
    m_iCount = 0;
    m_uAttribute = 0;
    m_pImage = new CIxoOffscreenContext(w, h);
    m_bCreated = true;
    return true;
}

void CIxoDragFlavor::Destroy() {
    if (!m_bCreated)
        return;
    IxoMemFree(m_pItems);
    m_pItems = nullptr;
    m_iCount = 0;
    delete m_pImage;
    m_pImage = nullptr;
    m_bCreated = false;
}

void CIxoDragFlavor::AddData(uint32_t type, const void* data, int32_t size, int32_t index) {
    // Held in a separate pointer, so that a failed reallocation leaves the old array and count
    // usable.
    auto* grown = static_cast<tagIxoDragItem*>(
        IxoMemRealloc(m_pItems, sizeof(tagIxoDragItem) * (static_cast<size_t>(m_iCount) + 1)));
    if (!grown)
        return;
    m_pItems = grown;
    // With index -1 the third item stores 2. Lookups go by array position and not by this value.
    m_pItems[m_iCount] = {type, data, size, index == -1 ? m_iCount : index};
    ++m_iCount;
}

const tagIxoDragItem* CIxoDragFlavor::GetItem(int32_t index) const {
    if (index < 0 || index >= m_iCount)
        return nullptr;
    return &m_pItems[index];
}

uint32_t CIxoDragFlavor::GetType(int32_t index) const {
    const tagIxoDragItem* item = GetItem(index);
    return item ? item->type : 0;
}

bool CIxoDragFlavor::GetData(int32_t index, void* dst, int32_t len) const {
    const tagIxoDragItem* item = GetItem(index);
    // An empty item succeeds with null data, but dst must be non-null even then.
    if (!item || !dst || len != item->size || (len > 0 && !item->data))
        return false;
    if (len > 0)
        std::memcpy(dst, item->data, static_cast<size_t>(len));
    return true;
}

int32_t CIxoDragFlavor::TrackDrag(int dx, int dy) {
    if ((m_uAttribute & kAttributeIncoming) || !m_bCreated || m_iCount == 0 || !qApp)
        return 0;
    // Items of one type travel together in one format, in the order they were added.
    std::vector<uint32_t> order;
    // Types A, B, A give the order A, B, with the first and third blocks packed together under A.
    std::map<uint32_t, std::vector<tagIxoMimeBlock>> byType;
    for (int32_t i = 0; i < m_iCount; ++i) {
        const tagIxoDragItem& item = m_pItems[i];
        // One unusable item cancels the whole drag, before any drag object exists.
        if (IxoMimeFormat(item.type).isEmpty() || item.size < 0 || (item.size && !item.data))
            return 0;
        if (!byType.count(item.type))
            order.push_back(item.type);
        byType[item.type].push_back({item.data, item.size});
    }
    auto* mime = new QMimeData();
    IxoMimeStampOrigin(mime);
    for (uint32_t type : order)
        mime->setData(IxoMimeFormat(type), IxoMimePack(byType[type]));

    QObject* source = QApplication::activeWindow();
    auto* drag = new QDrag(source ? source : static_cast<QObject*>(qApp));
    drag->setMimeData(mime);
    QImage image = IxoBmpImage(m_pImage ? m_pImage->GetBmp() : nullptr);
    if (!image.isNull()) {
        drag->setPixmap(QPixmap::fromImage(image));
        // The hot spot is the pointer's place within the image: an offset of (-10, -5) gives (10,
        // 5).
        drag->setHotSpot(QPoint(-dx, -dy));
    }
    int32_t effect = IxoDropActionToEffect(IxoRunDrag(drag));
    drag->deleteLater();
    CIxoMouse::SetCursorByIndex(kIxoCursorArrow);
    return effect;
}
