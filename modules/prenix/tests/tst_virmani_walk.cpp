// The payment-order window, made by name as the document window makes it, answers its members
// (its controls included) and methods.
#include "gui/testsupport/classwalker.h"

namespace {

const zpv::test::WalkedClass kClasses[] = {
    {"TExpVirman", "TExpVirman():New(SysApp:DeskTop, f, , , , .F.):Create()",
     "DokId= LblFltStatus ChkUnet ChkPriprema ChkZavrsen ChkPeriod EdtDatumOd EdtDatumDo ChkPartner LstPartner "
     "ChkRadnik LstRadnik IcoTrazi StatLine1 Qry Ds Brw StatLine2 PanInfo PanNalog LblDokInfo LblSvrha EdtSvrha "
     "LblPrimalac EdtPrimNaziv EdtPrimMesto LblSifra EdtSifra LblIznos EdtIznos LblTekuci LstTekuci LblModel "
     "EdtModel LblPoziv EdtPoziv LblValuta EdtValuta StatLine3 ChkPrimeniTr BtnOk BtnOdustani GrpStatus BtnUP "
     "BtnPU BtnPZ GrpIzvoz LblTrKlijent LstTrKlijent LblSema LstSema LblZStatus ChkZStatus BtnIzvezi BtnStampa "
     "BtnKraj",
     "OnFormLoad();BrwKey(32);Trazi();Nalog();NalogCancel();SttUP();SttPU();SttPZ();Stampa()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("PRENIX", nullptr, kClasses)
