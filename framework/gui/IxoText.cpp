/*
 * Converts program text, file names and device names to and from QString. Program text is Latin-1,
 * file names use Qt's file name encoding, and device names arrive as UTF-8. A null pointer gives
 * an empty result.
 */
#include "IxoText.h"

#include <QFile>

#include "IxoTextQt.h"

QString IxoTextToQString(const char* text) {
    return text != nullptr ? QString::fromLatin1(text) : QString();
}

QString IxoTextToQString(const char* text, size_t length) {
    return text != nullptr ? QString::fromLatin1(text, qsizetype(length)) : QString();
}

std::string IxoTextFromQString(const QString& text) {
    std::string out;
    out.reserve(size_t(text.size()));
    // Each UTF-16 unit gives one byte, so a character stored as a surrogate pair becomes two
    // question marks.
    for (QChar c : text)
        out.push_back(c.unicode() <= 0xFF ? char(c.unicode()) : '?');
    return out;
}

QString IxoFileNameToQString(const char* fileName) {
    return fileName != nullptr ? QFile::decodeName(fileName) : QString();
}

std::string IxoFileNameFromQString(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

std::string IxoFileNameToText(const char* fileName) {
    return IxoTextFromQString(IxoFileNameToQString(fileName));
}

std::string IxoDeviceNameToText(const char* deviceName) {
    return deviceName != nullptr ? IxoTextFromQString(QString::fromUtf8(deviceName))
                                 : std::string();
}

std::string IxoTextToFileName(const char* text) {
    return IxoFileNameFromQString(IxoTextToQString(text));
}
