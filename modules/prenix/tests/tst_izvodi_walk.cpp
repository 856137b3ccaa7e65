// The bank-statement window and its import dialog, made by name as their openers make them,
// answer their members (their controls included) and methods.
#include "gui/testsupport/classwalker.h"

namespace {

const zpv::test::WalkedClass kClasses[] = {
    {"TInpIzvod", "TInpIzvod():New(SysApp:DeskTop, f):Create()",
     "QryTek DsTek BrwTek QryHdr DsHdr BrwHdr IcoAdd IcoDel QryBdy DsBdy BrwBdy IcoRefresh IcoKnjizi LblTekuci "
     "InfRnBanka InfRnRacun InfRnKb BtnPartner BtnKomitent BtnRadnik BtnJavniPrihod BtnBanka",
     "OnFormLoad();Refresh()"},
    {"TInpIzvodLoad", "TInpIzvodLoad():New(SysApp:DeskTop, f):Create()",
     "InpParam OutParam Grp LblBroj EdtBroj LblDatum EdtDatum LblSema LstSema LblFajl EdtFajl BtnFajl BtnOk "
     "BtnCancel",
     "OnFormLoad();"
     "ReadFxClient('<stmttrn><benefit>debit</benefit><trnamt>-12.50</trnamt></stmttrn>');"
     "ReadSG('<Stavke Opis5=\"160000000012345654\" Duguje=\"12,50\" Potrazuje=\"0\" DatumObrade=\"01.03.2025\" "
     "DatumValute=\"01.03.2025\"/>');"
     "ReadRF('<Stavke BrojRacunaPrimaocaPosiljaoca=\"160000000012345654\" Duguje=\"0\" Potrazuje=\"1.250,00\" "
     "DatumObrade=\"01.03.2025\" DatumValute=\"01.03.2025\"/>');"
     "ReadAK('<Stavke BrojRacunaPrimaocaPosiljaoca=\"160000000012345654\" Duguje=\"1,00\" Potrazuje=\"0\" "
     "DatumObrade=\"01.03.2025\" DatumValute=\"01.03.2025\"/>');"
     "ReadPostBank('ID|Naziv' + Chr(13) + Chr(10) + 'PB-1|N|01.03.2025|160-0000000123456-54|289|S||0,00|1,00|||||B');"
     "ReadHalCom('160000000012345654' + '2001.03.25' + Space(38) + '010325' + Space(18) + '000000000000100' "
     "+ Space(175))"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("PRENIX", nullptr, kClasses)
