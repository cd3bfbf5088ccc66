#pragma once
// How typed blocks travel as MIME data, for framework code only: one format per registered type,
// "application/x-q7editor-<type name>", holding a little-endian count, the sizes and the bytes
// of the items of that type; and a mark of the process that made the data, so that only our
// own drags and clipboard contents are read.
#include <QByteArray>
#include <QString>
#include <Qt>
#include <cstdint>
#include <vector>

class CIxoDragFlavor;
class QDrag;
class QMimeData;

/// The MIME format of a registered type; empty for an unknown code.
QString IxoMimeFormat(uint32_t type);
/// The type code of a format made by IxoMimeFormat; 0 for any other.
uint32_t IxoMimeType(const QString& format);

/// Marks data as made by this process.
void IxoMimeStampOrigin(QMimeData* mime);
/// True when mime carries this process's mark.
bool IxoMimeIsOurs(const QMimeData* mime);

struct tagIxoMimeBlock {
    const void* data;
    int32_t size;
};
QByteArray IxoMimePack(const std::vector<tagIxoMimeBlock>& blocks);
/// False (and out empty) for a damaged or short record.
bool IxoMimeUnpack(const QByteArray& record, std::vector<QByteArray>& out);

/// Adds the items of our own drag data to an incoming flavor (already created), numbered in
/// order; storage keeps their bytes for the time of the callback. False, adding nothing, for
/// data from elsewhere or damaged data.
bool IxoDragFillFlavor(const QMimeData* mime, CIxoDragFlavor* flavor,
                       std::vector<QByteArray>& storage);

/// Drop effect (0 none, 1 move, 2 copy, 3 alias) to the toolkit's action, and back.
Qt::DropAction IxoDropEffectToAction(int effect);
int IxoDropActionToEffect(Qt::DropAction action);

/// What runs a prepared drag and returns the drop's action; the default is QDrag::exec. Tests
/// put a drop of their own here, since the offscreen platform has no drag loop.
using IxoDragRunner = Qt::DropAction (*)(QDrag* drag);
void IxoSetDragRunner(IxoDragRunner runner);
/// Runs drag through the current runner.
Qt::DropAction IxoRunDrag(QDrag* drag);
