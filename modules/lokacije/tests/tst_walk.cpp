// Every class LOKACIJE hands to stored scripts, made by name as its menu row opens it, answers
// its members (its controls included) and methods.
#include "gui/testsupport/classwalker.h"

namespace {

const zpv::test::WalkedClass kClasses[] = {
    {"TLokacije", "TLokacije():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "LblDrzave LstDrzave IcoDrzave LblMesta LstMesta IcoMesta StatLine LblMz IcoMzAdd IcoMzUpd IcoMzDel IcoMzPrn "
     "QryMz DsMz BrwMz LblUlice IcoUliAdd IcoUliUpd IcoUliDel IcoUliPrn QryUlice DsUlice BrwUlice",
     "Init();OnFormLoad();SelDrzave();SelMesta();MzUpd();MzPrn();UliUpd();UliPrn();MzAdd();UliAdd();MzDel();UliDel()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("LOKACIJE", nullptr, kClasses)
