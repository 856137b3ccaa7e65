// The entry points of FISKALNI: the five report windows of the menu (a new window on every
// call), the interface list, the crosstab column lists and the windows' classes by name.
#include "modules/fiskalni/fiskalnikit.h"
#include "modules/fiskalni/tfiskizv.h"
#include "modules/fiskalni/tfiskizvartikala.h"
#include "modules/fiskalni/tfiskizvartikalarn.h"
#include "modules/fiskalni/tfiskizvbilans.h"
#include "modules/fiskalni/tfiskizvbris.h"
#include "modules/fiskalni/tfiskizvrn.h"
#include "modules/fiskalni/tfiskizvroba.h"
#include "modules/fiskalni/tfiskizvunakrsno.h"

#include "modules/sifarnik/codebookcontext.h"
#include "gui/openwindow.h"

#include "gui/membername.h"
#include "platform/functionregistry.h"

using namespace zpv;
using namespace zpv::fiskalni;

namespace {

template<typename W>
void openReport()
{
    gui::openWindow([](QWidget *owner) { return new W(owner); });
}

// The column list of a shop's registers ("O") or a register's cashiers ("K") on a day: with
// only the three arguments the receipts of types S, V and T; with the takings window's flags
// (ChkTip, Tip, Fp, Popis) after them, the receipts those choose, as its goods window reads.
Value crosstabList(QChar vrsta, const Args &args)
{
    ReceiptFilter f;
    f.firm = args[0].text();
    f.code = args[1].text();
    f.day = args[2].date();
    if (!args[3].isNil() || !args[4].isNil() || !args[5].isNil() || !args[6].isNil()) {
        f.window = true;
        f.chkTip = args[3].logical();
        f.tip = args[4].text();
        f.fp = args[5].isNumber() ? int(args[5].number()) : 2;
        f.popis = args[6].logical();
    }
    return columnList(vrsta, f).toValue();
}

} // namespace

ZPV_FUNCTION(FISKKASARACUNI) { openReport<TFiskIzv>(); }
ZPV_FUNCTION(FISKKASABRIS) { openReport<TFiskIzvBris>(); }
ZPV_FUNCTION(FISKKASABILANS) { openReport<TFiskIzvBilans>(); }
ZPV_FUNCTION(FISKKASAARTIKLI) { openReport<TFiskIzvArtikala>(); }
ZPV_FUNCTION(FISKKASAUNAKRSNO) { openReport<TFiskIzvUnakrsno>(); }

ZPV_FUNCTION(QUERYINTERFACE)
{
    Value list = Value::array();
    for (const char *name : {"FiskKasaRacuni", "FiskKasaBrisani", "FiskKasaBilans", "FiskKasaArtikli",
                             "FiskKasaUnakrsno"})
        list.arrayPtr()->push_back(Value::list(QString::fromLatin1(name), QString(), QString()));
    result = list;
}

ZPV_FUNCTION(CROSSTABOBJEKAT) { result = crosstabList(u'O', args); }
ZPV_FUNCTION(CROSSTABKASA) { result = crosstabList(u'K', args); }

ZPV_FUNCTION(TFISKIZV) { result = gui::windowClass<TFiskIzv>("TFiskIzv"); }
ZPV_FUNCTION(TFISKIZVRN) { result = gui::windowClass<TFiskIzvRn>("TFiskIzvRn"); }
ZPV_FUNCTION(TFISKIZVROBA) { result = gui::windowClass<TFiskIzvRoba>("TFiskIzvRoba"); }
ZPV_FUNCTION(TFISKIZVBRIS) { result = gui::windowClass<TFiskIzvBris>("TFiskIzvBris"); }
ZPV_FUNCTION(TFISKIZVARTIKALA) { result = gui::windowClass<TFiskIzvArtikala>("TFiskIzvArtikala"); }
ZPV_FUNCTION(TFISKIZVARTIKALARN) { result = gui::windowClass<TFiskIzvArtikalaRn>("TFiskIzvArtikalaRn"); }
ZPV_FUNCTION(TFISKIZVBILANS) { result = gui::windowClass<TFiskIzvBilans>("TFiskIzvBilans"); }
ZPV_FUNCTION(TFISKIZVUNAKRSNO) { result = gui::windowClass<TFiskIzvUnakrsno>("TFiskIzvUnakrsno"); }
