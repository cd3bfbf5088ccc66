/*
 * Keeps named integers and strings in a QSettings INI store that exists between Open and Close.
 * The settings pointer is the whole open state: while it is null, reads give the caller's default
 * and writes do nothing. Names and string values are converted between UTF-8 and QString on the
 * way through.
 */
#include "CIxoPreferences.h"

#include <QSettings>
#include <QString>
#include <QVariant>
#include <cstring>

struct CIxoPreferences::Impl {
    std::unique_ptr<QSettings> settings; // null while not open
};

CIxoPreferences::CIxoPreferences() : m_pImpl(std::make_unique<Impl>()) {}

CIxoPreferences::~CIxoPreferences() {
    Close();
}

bool CIxoPreferences::Open(const char* applicationId) {
    Close();
    if (!applicationId || !*applicationId)
        return false;
    const QString id = QString::fromUtf8(applicationId).trimmed();
    // The first blank splits the id: "one two three" gives organisation "one" and application "two
    // three". An id without a blank serves as both.
    const qsizetype space = id.indexOf(' ');
    const QString organisation = space > 0 ? id.left(space) : id;
    const QString application = space > 0 ? id.mid(space + 1).trimmed() : id;
    m_pImpl->settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                    organisation, application);
    return true;
}

bool CIxoPreferences::IsOpen() const {
    return m_pImpl->settings != nullptr;
}

int CIxoPreferences::ReadInteger(const char* name, int defaultValue) const {
    if (!m_pImpl->settings || !name)
        return defaultValue;
    const QVariant value = m_pImpl->settings->value(QString::fromUtf8(name));
    // A value read from the INI file is a string, while one written since Open is still an int.
    // Other kinds, such as the string list Qt makes of an unquoted comma-separated entry, take the
    // default.
    if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::Int)
        return defaultValue;
    bool ok = false;
    const int number = value.toString().toInt(&ok); // "2.5", "abc" and 2^31 all fail here
    return ok ? number : defaultValue;
}

void CIxoPreferences::ReadString(const char* name, char* destination, int size,
                                 const char* defaultValue) const {
    if (!destination || size <= 0)
        return;
    if (m_pImpl->settings && name) {
        const QVariant value = m_pImpl->settings->value(QString::fromUtf8(name));
        if (value.typeId() == QMetaType::QString) {
            const QByteArray text = value.toString().toUtf8();
            // The terminator needs a byte too: 7 bytes of text fit a size of 8, while 8 bytes give
            // the default rather than a cut text.
            if (text.size() < size) {
                std::memcpy(destination, text.constData(), text.size());
                destination[text.size()] = '\0';
                return;
            }
        }
    }
    const char* fallback = defaultValue ? defaultValue : "";
    // Unlike stored text, the default may be cut: with size 4, "abcdef" becomes "abc".
    const size_t length = std::min(std::strlen(fallback), static_cast<size_t>(size - 1));
    std::memcpy(destination, fallback, length);
    destination[length] = '\0';
}

void CIxoPreferences::WriteInteger(const char* name, int value) {
    if (m_pImpl->settings && name)
        m_pImpl->settings->setValue(QString::fromUtf8(name), value);
}

void CIxoPreferences::WriteString(const char* name, const char* value) {
    if (m_pImpl->settings && name && value)
        m_pImpl->settings->setValue(QString::fromUtf8(name), QString::fromUtf8(value));
}

void CIxoPreferences::Synchronize() {
    if (m_pImpl->settings)
        m_pImpl->settings->sync();
}

void CIxoPreferences::Close() {
    if (!m_pImpl->settings)
        return;
    m_pImpl->settings->sync();
    m_pImpl->settings.reset();
}
