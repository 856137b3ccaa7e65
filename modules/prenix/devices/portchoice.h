#pragma once

#include "modules/prenix/devices/terminaltransfer.h"

namespace zpv::modina2 {
class TDialogEdit;
} // namespace zpv::modina2

namespace zpv::prenix {

// The computer's serial ports; the warning "Na Vasem racunaru nema instaliranih serijskih
// portova." first when it has none at all (none found, none named in the settings).
QList<SerialPort> portsOrWarning();

// The port last confirmed under the key (value "Port"); 0 when none is remembered.
Value lastPort(const QString &key);
void rememberPort(const QString &key, const Value &port);

// The dialogs' field "arrPort" ("Port") over the ports, the row of `chosen` preselected.
void addPortField(modina2::TDialogEdit &dlg, const QList<SerialPort> &ports, const Value &chosen);

// The device dialogs' title and pale green ground.
void setDeviceDialogLook(modina2::TDialogEdit &dlg, const QString &title);

} // namespace zpv::prenix
