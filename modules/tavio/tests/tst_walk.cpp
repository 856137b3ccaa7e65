// Every class TAVIO hands to stored scripts, made by name as its openers make it, answers its
// members (its controls included) and methods.
#include "gui/testsupport/classwalker.h"

namespace {

const zpv::test::WalkedClass kClasses[] = {
    {"TReonEdit", "TReonEdit():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "Objekat MnuReon MnuSto Track RefPos nTab aTab aBmp GrpReon LblReon IcoReonAdd IcoReonUpd "
     "IcoReonDel "
     "GrpSto LblSto IcoStoAdd IcoStoDel",
     "Init();OnFormLoad();TabSelect(o:aTab[1]);ImgDraw(o:aTab[1]);Select(NIL);OnLbDown(NIL, {4, "
     "4});OnMotion(NIL, {20, 4});"
     "OnLbUp(NIL, {20, "
     "4});ReonDisp();ReonAdd();ReonUpd();ReonDel();ImgAkc(\"LOAD\");ImgAkc(\"DELETE\");StoAdd();"
     "StoAdd({8, 8}, {40, 40});"
     "StoDel();StoAkc(\"CLONE\");StoAkc(\"RENAME\");DeSelect()"},
    {"TTracker", "TTracker():New(f, , {100, 100}, {96, 40}, , .T.):Create()", "RefPos",
     "Init();OnResize({96, 40});OnLbDown(NIL, {4, 4});OnMotion(NIL, {20, 4}, \"MR\");OnLbUp(NIL, "
     "{20, 4});Destroy()"},
    {"TPanelEdit", "TPanelEdit():New(SysApp:DeskTop, SysApp:App, , , , .F.):Create()",
     "Font cHdr cGrp cArt GrpPanel PanHdr BtnHdr11 BtnHdr12 BtnHdr13 BtnHdr14 BtnHdr15 PanGrp "
     "BtnGrp11 BtnGrp12 BtnGrp13 BtnGrp14 BtnGrp15 BtnGrp21 BtnGrp22 BtnGrp23 BtnGrp24 BtnGrp25 "
     "BtnGrp31 BtnGrp32 "
     "BtnGrp33 BtnGrp34 BtnGrp35 PanArt "
     "BtnArt11 BtnArt12 BtnArt13 BtnArt14 BtnArt15 BtnArt21 BtnArt22 BtnArt23 BtnArt24 BtnArt25 "
     "BtnArt31 BtnArt32 "
     "BtnArt33 BtnArt34 BtnArt35 BtnArt41 BtnArt42 BtnArt43 BtnArt44 BtnArt45 BtnArt51 BtnArt52 "
     "BtnArt53 BtnArt54 BtnArt55 "
     "GrpEdit LblPanel InfPanel LblLokacija InfLokacija LblNaziv EdtNaziv LblPretraga EdtPretraga "
     "IcoPretraga "
     "Qry Ds Brw BtnPrimeni BtnOslobodi BtnOdustani",
     "Init();OnFormLoad();HdrLoad();HdrClick(o:BtnHdr11, "
     "o:BtnHdr11:Cargo);GrpLoad();GrpClick(o:BtnGrp11, o:BtnGrp11:Cargo);"
     "ArtLoad();ArtClick(o:BtnArt14, "
     "o:BtnArt14:Cargo);PrimeniClick();OslobodiClick();Pretraga();Odaberi();"
     "OdustaniClick()"},
    {"TPanelButton", "TPanelButton():New(f, , {10, 10}, {84, 40}, , .T.):Create()",
     "Caption= CaptionFont= CaptionColor= CaptionSelColor= CaptionHAlign= CaptionVAlign= Image "
     "ImageSize= "
     "ImageHAlign= ImageVAlign= BorderOutLineColor= BorderFillColor=",
     "Init();SetCaption(\"Kafa "
     "espreso\");SetColorBg(15);SetColorFg(2);MakeCaption();ReDraw();LoadImage(\"\");"
     "DrawButton(NIL, {0, 1, 768});DrawFrame(NIL);DrawImage(NIL);DrawCaption(NIL, "
     "2);DrawFocus(NIL);SetImage(\"\");"
     "Destroy()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("TAVIO", nullptr, kClasses)
