#pragma once

#include "platform/errorhandler.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zpv::shell {

// What the report and the box need besides ErrorInfo; the handler takes the severity from the
// error and names the thread it runs on.
struct ErrorExtras
{
    int severity = 2;
    qulonglong thread = 0;
    int tries = 1;
    bool canSubstitute = false;
    Value cargo;
};

// Errors answered without a box: a nil-type error (11), a division or remainder by zero (12),
// a sharing violation (71/32) or a lock failure (78) that can take their default.
std::optional<ErrorAction> silentAnswer(const ErrorInfo &info);

// Wraps `text` at `width` columns, breaking after the last blank that fits; each line ends
// with ";" (the box turns ";" into line breaks).
QString lineSplit(const QString &text, int width);

// The box text, lines separated by ";".
QString errorMessage(const ErrorInfo &info, const ErrorExtras &extras);

enum class BoxButtons { Ok, OkCancel, RetryCancel, AbortRetryIgnore };
BoxButtons boxButtons(const ErrorInfo &info);
QStringList buttonCaptions(BoxButtons buttons);

// The facts the report names besides the error.
struct ReportContext
{
    QString application;
    QString runtimeVersion;
    QString operatingSystem;
    QString wsName, wsUser, wsClient, wsSession;
    QString userSifra, userName, userIme, userPrezime;
    QString time; // "dd.mm.yyyy HH:MM:SS"
};
ReportContext currentReportContext();

// The report written to the event log before the program quits; lines end with CR LF.
QString errorReport(const ErrorInfo &info, const ErrorExtras &extras, const ReportContext &ctx);

} // namespace zpv::shell
