// The exported functions of BLOB: the attachment window of a key, its class and scanning.
#include "gui/membername.h"
#include "tblob.h"
#include "twscan.h"

#include "gui/controlsupport.h"
#include "gui/tdsbrowse.h"
#include "gui/arkon/windowplace.h"
#include "platform/dyn.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"

#include <QPointer>

namespace {

using namespace zpv;

QString textArg(const Args &args, int i)
{
    return args[i].isCharacter() ? args[i].text() : QString();
}

} // namespace

// BLOBLINK(owner, klijent, godina, dokid): the attachments of one record, modal; returns when
// the window has been closed.
ZPV_FUNCTION(BLOBLINK)
{
    QWidget *owner = zpv::gui::widgetOf(args[0]);
    if (!owner)
        owner = zpv::gui::widgetOf(member(globalVariable(u"SysApp"), u"App"));
    QPointer<QWidget> back(owner);
    auto *window = new zpv::blob::TBlob(owner);
    window->setKey({textArg(args, 1), textArg(args, 2), textArg(args, 3)});
    window->create();
    centerOn(window, nullptr);
    window->showModal(window->brw());
    delete window;
    if (back) {
        back->activateWindow();
        back->setFocus();
    }
    result = Value();
}

// TBlob: the class; New(parent, owner, ...) makes a window, which Create builds once its
// InpParam holds the key.
ZPV_FUNCTION(TBLOB)
{
    result = zpv::gui::windowClass<zpv::blob::TBlob>("TBlob");
}

// TWSCAN(window, mask = 2, file = ""): scans one picture into a BMP file; the file's name, NIL
// when the save dialog was cancelled.
ZPV_FUNCTION(TWSCAN)
{
    QWidget *window = zpv::gui::widgetOf(args[0]);
    const int mask = args[1].isNumber() ? args[1].toInt() : 2;
    const std::optional<QString> name = zpv::blob::twScan(window, mask, textArg(args, 2));
    result = name ? Value(*name) : Value();
}
