#include "modules/prenix/devices/expscanpal.h"

#include "gui/arkon/filefuncs.h"
#include "gui/arkon/windowplace.h"
#include "gui/browserservices.h"
#include "gui/message.h"
#include "gui2/tdialogedit.h"
#include "modules/prenix/devices/itemlist.h"
#include "modules/prenix/devices/portchoice.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include <QDir>
#include <QFileDialog>

namespace zpv::prenix {

using namespace sifarnik;

namespace {

const QStringList kModels = {
    QStringLiteral("select sifra||'.'||naziv as naziv, sifra"),
    QStringLiteral("from uredjaj_model"),
    QStringLiteral("where tip='SCP'"),
    QStringLiteral("order by sifra;"),
};

QStringList deviceQuery(const char *model)
{
    return {QStringLiteral("select model||'.'||sifra||' '||naziv as naziv, sifra, model"),
            QStringLiteral("from uredjaj"),
            QStringLiteral("where model='%1'").arg(QLatin1String(model)),
            QStringLiteral("order by model, sifra;")};
}

const QStringList kObjects = {
    QStringLiteral("select sifra||' '||naziv as naziv, sifra"),
    QStringLiteral("from mbroj($KLIJENT)"),
    QStringLiteral("where tip='M' and vid in ('1','2')"),
    QStringLiteral("order by vid, sifra;"),
};

void addField(modina2::TDialogEdit &dlg, const QString &name, const Value &initial, const Value &source,
              const QString &caption)
{
    const Value args[] = {Value(name), initial, source, Value(caption)};
    dlg.addCtrl(args);
}

void addQueryField(modina2::TDialogEdit &dlg, const QString &name, const Value &query, const QString &caption)
{
    addField(dlg, name, Value(u"   "_qs), query, caption);
}

// The dialogs open over the desktop, owned by the main window, in the middle of the desktop.
bool run(modina2::TDialogEdit &dlg)
{
    dlg.create();
    centerOn(&dlg, desktop());
    return dlg.showModal();
}

QString chosenCode(const Value &data, QStringView field)
{
    return member(member(data, field), u"Sifra").text().trimmed();
}

} // namespace

void expScanPal()
{
    QString code;
    {
        modina2::TDialogEdit dlg(mainWindow());
        setDeviceDialogLook(dlg, u"Odaberi model uredjaja"_qs);
        addQueryField(dlg, u"qryMod"_qs, newQuery(kModels), u"Model"_qs);
        if (run(dlg))
            code = chosenCode(dlg.getData(), u"qryMod");
    }
    if (code == u"SP1")
        expScanPalDL1();
    else if (code == u"SP2")
        expScanPalML2();
}

void expScanPalDL1()
{
    QString text;
    {
        modina2::TDialogEdit dlg(mainWindow());
        setDeviceDialogLook(dlg, u"Izvoz artikala"_qs);
        addQueryField(dlg, u"qryUredjaj"_qs, newQuery(deviceQuery("SP1")), u"Uredjaj"_qs);
        addQueryField(dlg, u"qryObjekat"_qs, newQuery(kObjects, {{u"Klijent"_qs, Value(currentFirm())}}),
                      u"Objekat"_qs);
        addField(dlg, u"logStanje"_qs, Value(true), Value(), u"Sa prometom"_qs);
        if (!run(dlg))
            return;
        const Value data = dlg.getData();
        const Result<QString> list =
            itemListText(currentFirm(), chosenCode(data, u"qryObjekat"), member(data, u"logStanje").logical());
        if (!list)
            return;
        text = *list;
    }
    if (text.isEmpty()) {
        gui::warning(QStringLiteral("Nema artikala za izvoz."));
        return;
    }
    QFileDialog save(desktop(), QStringLiteral("Snimi fajl"));
    save.setOption(QFileDialog::DontUseNativeDialog);
    save.setAcceptMode(QFileDialog::AcceptSave);
    save.setNameFilters({QStringLiteral("DAT Fajl (*.dat)")});
    const QString proposed =
        rowText(firstRow(QStringLiteral("select cmd_write from uredjaj_model where sifra='SP1';")), u"cmd_write").trimmed();
    if (!proposed.isEmpty())
        save.selectFile(proposed);
    QString path = gui::runFileDialog(save);
    if (path.isEmpty())
        return;
    if (path.right(4).toUpper() != u".DAT")
        path += u".dat"_qs;
    if (!fileSave(path, Value::bytes(itemListBytes(text)))) {
        gui::warning(QStringLiteral("Fajl %1 nije snimljen.").arg(path));
        return;
    }
    gui::inform(QStringLiteral("Izvezeno artikala: %1 (fajl %2).").arg(text.count(u'\n')).arg(path),
                QStringLiteral("Obavestenje"));
}

void expScanPalML2()
{
    // Without ports the dialog still opens: the list stays empty.
    const QList<SerialPort> ports = portsOrWarning();
    const QString key = portKey(u"SP2"_qs, u"001"_qs);
    modina2::TDialogEdit dlg(mainWindow());
    setDeviceDialogLook(dlg, u"Izvoz artikala"_qs);
    addQueryField(dlg, u"qryUredjaj"_qs, newQuery(deviceQuery("SP2")), u"Uredjaj"_qs);
    addPortField(dlg, ports, lastPort(key));
    addQueryField(dlg, u"qryObjekat"_qs, newQuery(kObjects, {{u"Klijent"_qs, Value(currentFirm())}}), u"Objekat"_qs);
    addField(dlg, u"logStanje"_qs, Value(true), Value(), u"Sa prometom"_qs);
    if (!run(dlg))
        return;
    const Value data = dlg.getData();
    const Value port = member(member(data, u"arrPort"), u"Id");
    if (!port.isNil())
        rememberPort(key, port);
    const QString model = member(member(data, u"qryUredjaj"), u"Model").text().trimmed();
    if (model.isEmpty() || port.isNil()) {
        gui::warning(model.isEmpty() ? QStringLiteral("Uređaj nije odabran.")
                                     : QStringLiteral("Port nije odabran."));
        return;
    }
    const QString commandTemplate = rowText(
        firstRow(QStringLiteral("select cmd_write from uredjaj_model where sifra=$1"), {model}),
        u"cmd_write");
    const QString folder = transferFolder(model);
    const QString firmFolder = QDir(folder).filePath(currentFirm());
    const QString file = u"Artikli.dat"_qs;
    const Result<TransferCommand> command =
        transferCommand(commandTemplate, folder,
                        {{u"Exec"_qs, Value(folder)}, {u"Path"_qs, Value(firmFolder)}, {u"File"_qs, Value(file)},
                         {u"Port"_qs, port}});
    const Result<QString> list =
        itemListText(currentFirm(), chosenCode(data, u"qryObjekat"), member(data, u"logStanje").logical());
    if (!list)
        return;
    if (list->isEmpty()) {
        gui::warning(QStringLiteral("Nema artikala za izvoz."));
        return;
    }
    if (!command) {
        gui::warning(command.error().message);
        return;
    }
    QDir().mkpath(firmFolder);
    const QString path = QDir(firmFolder).filePath(file);
    // The transfer program sends what is in the file: it starts only after a whole file.
    if (!fileSave(path, Value::bytes(itemListBytes(*list)))) {
        gui::warning(QStringLiteral("Fajl %1 nije snimljen.").arg(path));
        return;
    }
    gui::warning(QStringLiteral("1.Stavite citac na postolje\n2.Odaberite opciju 3\n3.Odaberite "
                                "opciju 8\n4.Kliknite na Ok"),
                 QStringLiteral("Obavesenje"));
    // The program's exit code is not used: it tells its user on the terminal.
    if (const Result<int> exit = runTransfer(*command, folder, transferTimeout()); !exit) {
        gui::warning(exit.error().message);
        return;
    }
    gui::inform(QStringLiteral("Program za prenos je završio; poslato artikala: %1.")
                    .arg(list->count(u'\n')),
                QStringLiteral("Obavestenje"));
}

} // namespace zpv::prenix
