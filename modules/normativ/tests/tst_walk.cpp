// Every class NORMATIV hands to stored scripts, made by name as its openers make it, answers its
// members (its controls included) and methods.
#include "gui/testsupport/classwalker.h"

namespace {

const zpv::test::WalkedClass kClasses[] = {
    {"TNorma", "TNorma():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "TMb LblObjekat BtnOdaberi TreeObj InfObjekat ChkNormativ EdtSearch IcoSearch IcoPrnAll QryArt DsArt BrwArt "
     "InfArtikal IcoAdd IcoUpd IcoDel IcoDelAll IcoPrn QryNorm DsNorm BrwNorm",
     "Init();OnFormLoad();ObjOdaberi(2);ObjOdaberi();ArtOdaberi();Trazi();NormKey(0);NormAdd();NormUpd();"
     "NormDel();NormDelAll();NormPrn();NormPrnAll()"},
    {"TTehno", "TTehno():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "TMb LblPogon BtnOdaberi TreeObj InfPogon LblTrazi EdtTrazi IcoTrazi IcoThAdd IcoThUpd IcoThDel QryTehn "
     "DsTehn BrwTehn InfOper IcoOpAdd IcoOpUpd IcoOpDel IcoOpDelAll IcoOpPrn QryOper DsOper BrwOper LblUlaz "
     "IcoUlAdd IcoUlUpd IcoUlDel QryUlaz DsUlaz BrwUlaz LblIzlaz IcoIzAdd IcoIzUpd IcoIzDel QryIzlaz DsIzlaz "
     "BrwIzlaz",
     "Init();OnFormLoad();Odaberi(2);Odaberi();Trazi();OpOdaberi();UiOdaberi();ThKey(0);ThAdd();ThUpd();ThDel();"
     "OpKey(0);OpAdd();OpUpd();OpDel();OpDelAll();OpPrint();UlKey(0);UlAdd();UlUpd();UlDel();IzKey(0);IzAdd();"
     "IzUpd();IzDel()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("NORMATIV", nullptr, kClasses)
