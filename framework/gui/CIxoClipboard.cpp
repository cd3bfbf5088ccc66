#include "CIxoClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <cstring>
#include <mutex>
#include <vector>

#include "IxoDragMime.h"

namespace {

// Codes are positions in this list plus one: stable for the run, distinct per name, never 0.
// (An address taken as a 32-bit value would be neither distinct nor safe on this platform.)
std::mutex g_typesLock;
std::vector<std::string> g_types;

QClipboard* Clipboard() {
    return qApp ? QGuiApplication::clipboard() : nullptr;
}

// The one block of type that this process put on the clipboard, or false.
bool ReadBlock(uint32_t type, QByteArray& block) {
    QClipboard* clipboard = Clipboard();
    QString format = IxoMimeFormat(type);
    if (!clipboard || format.isEmpty())
        return false;
    const QMimeData* mime = clipboard->mimeData();
    if (!IxoMimeIsOurs(mime) || !mime->hasFormat(format))
        return false;
    std::vector<QByteArray> items;
    if (!IxoMimeUnpack(mime->data(format), items) || items.size() != 1)
        return false;
    block = items[0];
    return true;
}

} // namespace

bool CIxoClipboard::SetData(uint32_t type, const void* data, int32_t size) {
    QClipboard* clipboard = Clipboard();
    QString format = IxoMimeFormat(type);
    if (!clipboard || format.isEmpty() || size < 0 || (size > 0 && !data))
        return false;
    auto* mime = new QMimeData();
    IxoMimeStampOrigin(mime);
    mime->setData(format, IxoMimePack({{data, size}}));
    // setMimeData replaces everything, so the clipboard holds this block alone.
    clipboard->setMimeData(mime);
    return true;
}

bool CIxoClipboard::GetData(uint32_t type, void* buffer, int32_t size) {
    QByteArray block;
    if (!buffer || !ReadBlock(type, block) || block.size() != size)
        return false;
    std::memcpy(buffer, block.constData(), static_cast<size_t>(size));
    return true;
}

bool CIxoClipboard::IsFormatAvailable(uint32_t type) {
    QByteArray block;
    return ReadBlock(type, block);
}

uint32_t CIxoClipboard::RegisterType(const char* name) {
    if (!name)
        return 0;
    std::lock_guard<std::mutex> guard(g_typesLock);
    for (size_t i = 0; i < g_types.size(); ++i)
        if (g_types[i] == name)
            return static_cast<uint32_t>(i + 1);
    g_types.emplace_back(name);
    return static_cast<uint32_t>(g_types.size());
}

std::string CIxoClipboard::GetTypeName(uint32_t type) {
    std::lock_guard<std::mutex> guard(g_typesLock);
    if (type == 0 || type > g_types.size())
        return std::string();
    return g_types[type - 1];
}
