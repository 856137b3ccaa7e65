#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zpv::shell {

// One connection of the workstation's list, in the text form the settings keep:
// name "=" database "$" firm "@" host ":" port; the list joins entries with ";".
struct ConnectionEntry
{
    QString naziv;
    QString db;
    QString klijent;
    QString host;
    QString port;

    bool operator==(const ConnectionEntry &) const = default;
};

// Splits an entry as the login dialog does: at every separator, only the first two pieces
// used, nothing trimmed. An entry that lacks a separator yields nothing, so it is never
// connected to a place it does not name.
std::optional<ConnectionEntry> parseConnectionEntry(const QString &text);

QString connectionEntryText(const ConnectionEntry &entry);

// "Connections" holds the entries joined by ";"; empty text is an empty list.
QStringList splitConnectionList(const QString &text);
QString joinConnectionList(const QStringList &entries);

// The editor's fields as typed: trimmed, empty ones take the defaults "zpv", "001",
// "localhost", "5432". An empty name or a separator inside a field is refused with the
// user's message; `entry` still holds the fields with their defaults.
struct FieldsCheck
{
    ConnectionEntry entry;
    QString error;
};
FieldsCheck readConnectionFields(const QString &naziv, const QString &server,
                                 const QString &port, const QString &db,
                                 const QString &klijent);

} // namespace zpv::shell
