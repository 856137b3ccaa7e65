#include "modules/prenix/devices/portchoice.h"

#include "gui/arkon/registry.h"
#include "gui/message.h"
#include "gui2/tdialogedit.h"
#include "modules/sifarnik/formkit.h"
#include "platform/gui/colors.h"

namespace zpv::prenix {

QList<SerialPort> portsOrWarning()
{
    // Named ports that are no devices leave the list empty without a word.
    const SerialPortScan scan = scanSerialPorts(systemSerialPorts());
    if (scan.none)
        gui::warning(QStringLiteral("Na Vasem racunaru nema instaliranih serijskih portova."),
                     QStringLiteral("Upozorenje"));
    return scan.ports;
}

Value lastPort(const QString &key)
{
    const Value v = regReadEntry(key, u"Port"_qs);
    return v.isNumber() || !v.text().trimmed().isEmpty() ? v : Value(0.0);
}

void rememberPort(const QString &key, const Value &port)
{
    regWriteEntry(key, u"Port"_qs, port);
}

void addPortField(modina2::TDialogEdit &dlg, const QList<SerialPort> &ports, const Value &chosen)
{
    const Value args[] = {Value(u"arrPort"_qs), chosen, portList(ports), Value(u"Port"_qs)};
    dlg.addCtrl(args);
}

void setDeviceDialogLook(modina2::TDialogEdit &dlg, const QString &title)
{
    gui::setBackground(&dlg, gui::makeRgbColor(190, 255, 190));
    dlg.setTitle(title);
}

} // namespace zpv::prenix
