// Every class SREDSTVA hands to stored scripts, made by name as its menu rows open, answers its
// members (its controls included) and methods.
#include "gui/testsupport/classwalker.h"

namespace {

const zpv::test::WalkedClass kClasses[] = {
    {"TSredstva", "TSredstva():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "LblPretraga EdtPretraga IcoSearch IcoAdd IcoUpd IcoDel IcoConfig StatLine Qry Ds Brw MnuAct",
     "Init();OnFormLoad();EdtPretraga:SetData(\"a\");Search();KeyBrw(0);SetAkcija(\"XX\");Upd();Add();Del()"},
    {"TSredstvaGrp", "TSredstvaGrp():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "LblPretraga EdtPretraga IcoSearch IcoAdd IcoUpd IcoDel StatLine Qry Ds Brw",
     "Init();OnFormLoad();EdtPretraga:SetData(\"a\");Search();KeyBrw(0);SetAkcija(\"XX\");Upd();Add();Del()"},
    {"TSredstvaPor", "TSredstvaPor():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "LblPretraga EdtPretraga IcoSearch IcoAdd IcoUpd IcoDel StatLine Qry Ds Brw",
     "Init();OnFormLoad();EdtPretraga:SetData(\"a\");Search();KeyBrw(0);SetAkcija(\"XX\");Upd();Add();Del()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("SREDSTVA", nullptr, kClasses)
