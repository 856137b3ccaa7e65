#include "modules/prenix/devices/tinpscanpalml2.h"

#include "gui/arkon/windowplace.h"
#include "gui/message.h"
#include "gui/teditstring.h"
#include "gui2/tdialogedit.h"
#include "modules/prenix/devices/portchoice.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include <QDateTime>
#include <QDir>

namespace zpv::prenix {

using namespace sifarnik;

TInpScanPalML2::TInpScanPalML2(QWidget *owner, QPoint lowerLeft, QSize outer) : TInpScanPalDL1(owner, lowerLeft, outer)
{
    setClassName(u"TInpScanPalML2"_qs);
}

void TInpScanPalML2::downLoad()
{
    const QList<SerialPort> ports = portsOrWarning();
    if (ports.isEmpty())
        return;
    const QString model = param(u"Model"), device = param(u"Device");
    const QString key = portKey(model, device);
    modina2::TDialogEdit dlg(this);
    setDeviceDialogLook(dlg, u"Uvoz iz uredjaja"_qs);
    addPortField(dlg, ports, lastPort(key));
    dlg.create();
    centerOn(&dlg, this);
    if (!dlg.showModal())
        return;
    const Value port = member(member(dlg.getData(), u"arrPort"), u"Id");
    if (port.isNil()) {
        gui::warning(QStringLiteral("Port nije odabran."));
        return;
    }
    // Remembered before the transfer: a failed transfer is tried again on the same port.
    rememberPort(key, port);
    const QString commandTemplate = rowText(
        firstRow(QStringLiteral("select cmd_read from uredjaj_model where sifra=$1"), {model}),
        u"cmd_read");
    const QString folder = transferFolder(model);
    const QString firm = currentFirm();
    const QString fileName = u"Data_"_qs + QDateTime::currentDateTime().toString(u"yyyyMMdd_HHmmss"_qs) + u".dat"_qs;
    const Result<TransferCommand> command =
        transferCommand(commandTemplate, folder,
                        {{u"Exec"_qs, Value(folder)}, {u"Path"_qs, Value(firm)}, {u"File"_qs, Value(fileName)},
                         {u"Port"_qs, port}});
    if (!command) {
        gui::warning(command.error().message);
        return;
    }
    gui::inform(
        QStringLiteral(
            "1.Stavite citac na postolje\n2.Odaberite opciju 2\n3.Pritisnite Enter na citacu\n"
            "4.Kliknite na Ok"),
        QStringLiteral("Obavestenje"));
    const QString firmFolder = QDir(folder).filePath(firm);
    QDir().mkpath(firmFolder);
    const Result<int> exit = runTransfer(*command, folder, transferTimeout());
    fileField()->setData(Value(exit && *exit == 1 ? QDir(firmFolder).filePath(fileName) : QString()));
    if (!exit)
        gui::warning(exit.error().message);
}

} // namespace zpv::prenix
