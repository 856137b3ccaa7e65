// The class UTILON hands to stored scripts, made by name as the monthly bills' menu rows open
// it, answers its members (its controls included) and methods.
#include "gui/testsupport/classwalker.h"

namespace {

const zpv::test::WalkedClass kClasses[] = {
    {"TKomObrStampa",
     "o := TKomObrStampa():New(SysApp:DeskTop, SysApp:App, , , , .F.), o:Vd := \"400\", o:Create()",
     "Vd= TreeLista GrpFilter LblMb LstMb LblMesec LstMesec IcoPrint GrpLokacija LblMesto LblUlica LblKomitent "
     "GrpRazno IcoExit",
     "Init();OnFormLoad();OdaberiMb();OdaberiMesec();OdaberiMesto();"
     "AddUlice(NIL, 11, \"11000\", \"Beograd\");AddKomitent(NIL, 11, \"11000\", \"00001\", \"Knez Mihailova\");"
     "Stampa()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("UTILON", nullptr, kClasses)
