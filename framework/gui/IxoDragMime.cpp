/*
 * Carries typed blocks of bytes in Qt's MIME data. A type's format is built from its registered
 * name, and its items share one packed record; a mark made once per process goes beside them. On
 * the way in, the mark is checked first, then each known format is turned back into a type code
 * and its record unpacked, and only then do the items reach the flavor. Drop effects are mapped to
 * Qt's actions and back, and a drag runs through a replaceable function pointer.
 */
#include "IxoDragMime.h"

#include <QDrag>
#include <QMimeData>
#include <random>
#include <unistd.h>

#include "CIxoClipboard.h"
#include "CIxoDragFlavor.h"
#include "IxoByteReader.h"
#include "IxoByteWriter.h"

namespace {

const char kFormatPrefix[] = "application/x-q7editor-";
// Not a type format: a registered name always comes out with its escapes, never as "!origin".
const char kOriginFormat[] = "application/x-q7editor-!origin";

// A drag or clipboard record holds at most this many items; ours hold one or a bank's worth.
constexpr uint32_t kMaxItems = 65536;

const QByteArray& OriginMark() {
    // Made on first use and then fixed for the life of the process: the process id and four random
    // words, 20 bytes in all. The random part keeps a later process that gets the same id from
    // matching.
    static const QByteArray mark = [] {
        std::random_device random;
        IxoByteWriter w;
        w.WriteU32LE(static_cast<uint32_t>(getpid()));
        for (int i = 0; i < 4; ++i)
            w.WriteU32LE(random());
        return QByteArray(reinterpret_cast<const char*>(w.Bytes().data()),
                          static_cast<qsizetype>(w.Size()));
    }();
    return mark;
}

// Names become MIME subtype characters one to one: letters, digits, '.', '-' and '+' stay,
// everything else is written as '_' and two hex digits, so distinct names stay distinct.
QString EscapeName(const std::string& name) {
    // The underscore is escaped as well, which keeps the mapping reversible: "a b_c" becomes
    // "a_20b_5Fc".
    QString out;
    static const char hex[] = "0123456789ABCDEF";
    for (unsigned char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '.' || c == '-' || c == '+') {
            out += QChar(c);
        } else {
            out += QChar('_');
            out += QChar(hex[c >> 4]);
            out += QChar(hex[c & 15]);
        }
    }
    return out;
}

Qt::DropAction ExecDrag(QDrag* drag) {
    // The drop target may choose copy, move or link; copy is the proposed default.
    return drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
}

IxoDragRunner g_pDragRunner = ExecDrag;

} // namespace

QString IxoMimeFormat(uint32_t type) {
    std::string name = CIxoClipboard::GetTypeName(type);
    if (name.empty())
        return QString();
    return QString::fromLatin1(kFormatPrefix) + EscapeName(name);
}

uint32_t IxoMimeType(const QString& format) {
    if (!format.startsWith(QLatin1String(kFormatPrefix)))
        return 0;
    // Registered names are few; match by rebuilding each one's format.
    for (uint32_t type = 1;; ++type) {
        // Codes are tried upwards from 1 and the first one without a name ends the search, so a
        // type is found only if no code below it is unnamed.
        QString candidate = IxoMimeFormat(type);
        if (candidate.isEmpty())
            return 0;
        if (candidate == format)
            return type;
    }
}

void IxoMimeStampOrigin(QMimeData* mime) {
    if (mime)
        mime->setData(QString::fromLatin1(kOriginFormat), OriginMark());
}

bool IxoMimeIsOurs(const QMimeData* mime) {
    return mime && mime->hasFormat(QString::fromLatin1(kOriginFormat)) &&
           mime->data(QString::fromLatin1(kOriginFormat)) == OriginMark();
}

QByteArray IxoMimePack(const std::vector<tagIxoMimeBlock>& blocks) {
    IxoByteWriter w;
    // All sizes come before the first item's bytes. Items of 3 and 5 bytes give the words 2, 3 and
    // 5 and then 8 bytes, a record of 20.
    w.WriteU32LE(static_cast<uint32_t>(blocks.size()));
    for (const tagIxoMimeBlock& b : blocks)
        w.WriteU32LE(static_cast<uint32_t>(b.size));
    for (const tagIxoMimeBlock& b : blocks)
        w.WriteBytes(b.data, static_cast<size_t>(b.size));
    return QByteArray(reinterpret_cast<const char*>(w.Bytes().data()),
                      static_cast<qsizetype>(w.Size()));
}

bool IxoMimeUnpack(const QByteArray& record, std::vector<QByteArray>& out) {
    out.clear();
    IxoByteReader r(record.constData(), static_cast<size_t>(record.size()));
    uint32_t count = 0;
    // The count is held against the bytes left before it sizes a vector, so a damaged count cannot
    // cause a huge allocation. With 10 bytes left, a count of 3 fails because 10 / 4 is 2.
    if (!r.ReadU32LE(count) || count > kMaxItems || count > r.Remaining() / 4)
        return false;
    std::vector<uint32_t> sizes(count);
    for (uint32_t& size : sizes)
        r.ReadU32LE(size);
    // Items gather in a local list, so out stays empty when a later size or the final length check
    // fails.
    std::vector<QByteArray> items;
    for (uint32_t size : sizes) {
        if (!r.Ok() || size > r.Remaining())
            return false;
        items.emplace_back(reinterpret_cast<const char*>(r.Current()),
                           static_cast<qsizetype>(size));
        r.Skip(size);
    }
    // Trailing bytes mean the record is not what its header says.
    if (!r.Ok() || r.Remaining() != 0)
        return false;
    out = std::move(items);
    return true;
}

bool IxoDragFillFlavor(const QMimeData* mime, CIxoDragFlavor* flavor,
                       std::vector<QByteArray>& storage) {
    if (!flavor || !IxoMimeIsOurs(mime))
        return false;
    struct Found {
        uint32_t type;
        std::vector<QByteArray> items;
    };
    // Every record is unpacked before the first AddData, so a damaged one leaves both flavor and
    // storage as they were.
    std::vector<Found> found;
    for (const QString& format : mime->formats()) {
        uint32_t type = IxoMimeType(format);
        // Formats that are not a registered type, the origin mark among them, are passed over.
        if (!type)
            continue;
        Found f{type, {}};
        if (!IxoMimeUnpack(mime->data(format), f.items))
            return false;
        found.push_back(std::move(f));
    }
    int32_t index = 0;
    for (Found& f : found)
        for (QByteArray& bytes : f.items) {
            // Growing storage moves the arrays but not their heap bytes, so the pointers already
            // given to the flavor stay good. The index runs on across types: two items of one type
            // and one of the next get 0, 1 and 2.
            storage.push_back(std::move(bytes));
            const QByteArray& kept = storage.back();
            flavor->AddData(f.type, kept.constData(), static_cast<int32_t>(kept.size()), index++);
        }
    return true;
}

Qt::DropAction IxoDropEffectToAction(int effect) {
    switch (effect) {
    case 1:
        return Qt::MoveAction;
    case 2:
        return Qt::CopyAction;
    case 3:
        return Qt::LinkAction;
    default:
        return Qt::IgnoreAction;
    }
}

int IxoDropActionToEffect(Qt::DropAction action) {
    // Bits are tested rather than whole values, so a combination resolves to copy first, then
    // move, then link. Qt's TargetMoveAction contains the move bit and gives 1.
    if (action & Qt::CopyAction)
        return 2;
    if (action & Qt::MoveAction)
        return 1;
    if (action & Qt::LinkAction)
        return 3;
    return 0;
}

void IxoSetDragRunner(IxoDragRunner runner) {
    // Null puts the default back, so the pointer is never null and IxoRunDrag can call it
    // unchecked.
    g_pDragRunner = runner ? runner : ExecDrag;
}

Qt::DropAction IxoRunDrag(QDrag* drag) {
    return g_pDragRunner(drag);
}
