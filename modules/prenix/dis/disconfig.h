#pragma once

#include "modules/prenix/prenix_export.h"

#include "platform/result.h"
#include "platform/value.h"

#include <QStringList>

#include <QString>

class QWidget;

// The settings of the partner DIS's documents service in the settings tree: the rows the
// settings dialog writes ("websvc" family: an address template and the partner; per firm the
// access code and the item catalogue) and the rows the supplier documents window reads
// ("soapsvc" family: the SOAP address, the operation, the partner and the target namespace;
// per firm the same code and catalogue). The dialog keeps both families, so what the user
// confirms is what the window uses.
namespace zpv::prenix {

// The address the dialog proposes while none is stored (setting "dis.url").
PRENIX_EXPORT QString defaultDisUrl();
// The SOAP address and operation of an address template: the query dropped, the last path
// part the operation, the rest the service followed by "?WSDL".
PRENIX_EXPORT std::pair<QString, QString> soapAddress(const QString &addressTemplate);

// A text array as the server reads it from a bound value ("{"a","b"}", quotes and backslashes
// escaped).
PRENIX_EXPORT QString textArray(const QStringList &items);
// Settings rows {sifra, pripada ("" none), naziv, vrednost as textArray ("" none)} written
// whole, present or not (status true, sadrzaj "true"), in one transaction.
PRENIX_EXPORT Result<void> writeServiceRows(const QList<QStringList> &rows);

// The pale green of the settings, download and link dialogs.
PRENIX_EXPORT void paleGreen(QWidget *dialog);

// INPDISCHECK: true when the four settings are stored; otherwise, or when `force`, the dialog
// "Postavka parametara", and true when the user confirmed it and the rows were written.
PRENIX_EXPORT bool inpDisCheck(QWidget *owner, bool force);

// A stored source of a picker of the settings and link dialogs: the field class's script run
// as a block (with `arg` as its one parameter when given); NIL when there is none.
PRENIX_EXPORT Value pickerSource(const QString &cls, const QString &name, const Value &arg = {});

// The record TCfg of the supplier documents window from the "soapsvc" rows: members Url, Met,
// Sifra, Kod, Maska, Ns and Ok (false when the rows are missing or could not be read; the
// other members then keep what `cfg` held).
PRENIX_EXPORT void loadDisCfg(const Value &cfg, const QString &firm);

} // namespace zpv::prenix
