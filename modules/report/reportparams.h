#pragma once

#include "report/reportengine.h"
#include "platform/value.h"

#include <QString>

namespace zpv::reportdlg {

// The session values every report receives (SysKli, SysApp, SysUsr).
struct Session
{
    Value klijent;   // SysKli:Sifra
    QString godina;  // SysApp:Godina as text
    Value korisnik;  // SysUsr:Sifra
    Value hid;       // SysApp:WsId
    QString poslShema() const { return QStringLiteral("posl") + godina; }
};
Session currentSession();

// One entry of the "Snimi" menu (and the button, key "Save").
struct SaveFormat
{
    const char *key;
    const char *extension;
    bool pdfFonts;
    Result<void> (*save)(report::ReportEngine &engine, const QString &path);
};
// The format of a key; nullptr for an unknown key.
const SaveFormat *saveFormat(const QString &key);

// The chosen file name with the format's extension: a name ending in "." + the extension
// (in any letter case) loses it, then "." + the extension is put behind.
QString outputPath(const QString &chosen, const QString &extension);

// The PDF outputs' font replacements: poHelvetica to poEmbedded, then 'Arial' to 'Courier'.
QByteArray pdfFontDefinition(QByteArray definition);

// The print log's parameter text: the session's three fixed lines, then every pair but OK,
// each "NAME=literal" ended by CR LF.
QString makeParam(const Session &session, const Value &pairs);

// The caller's parameters (their names) that a definition's SQL would put into its statement
// as text ("@NAME" outside a quoted literal): a caller's value reaches SQL only as a literal
// ($NAME); a list's condition and order are the definition's own, bound from the values the
// caller hands. Only Lista, the document numbers the program quotes itself, may stand as text.
QStringList rawCallerValues(const QByteArray &definition, const QStringList &callerNames);

// A pair's value as the engine gets it: dates as yyyy-mm-dd text ("    -  -  " when empty).
Value engineValue(const Value &value);

// The fixed parameters, the toggles that are on, then the pairs but OK, in that order.
void setEngineParams(report::ReportEngine &engine, const Session &session, bool pecat, bool potpis,
                     const Value &pairs);

} // namespace zpv::reportdlg
