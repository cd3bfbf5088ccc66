/*
 * Converts 8-bit text to QString and back, not always byte for byte: C3 A9 and a lone E9 both
 * decode to "é", which goes back as E9.
 */
#include "ShellText.h"

#include <QString>
#include <QStringDecoder>

QString ShellTextToQString(const char* text) {
    if (text == nullptr)
        return QString();
    const QByteArray bytes(text);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode is lazy; storing into a QString runs it, so hasError sees the outcome.
    QString decoded = utf8.decode(bytes);
    if (!utf8.hasError())
        return decoded;
    return QString::fromLatin1(bytes);
}

std::string ShellTextFromQString(const QString& text) {
    std::string out;
    out.reserve(size_t(text.size()));
    for (QChar c : text)
        out.push_back(c.unicode() <= 0xFF ? char(c.unicode()) : '?');
    return out;
}
