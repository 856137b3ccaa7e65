// Every class BLOB hands to stored scripts, made by name as the document window opens the
// attachments, answers its members (its controls included) and methods.
#include "gui/testsupport/classwalker.h"

namespace {

const zpv::test::WalkedClass kClasses[] = {
    {"TBlob",
     "o := TBlob():New(SysApp:DeskTop, f, , , , .F.), o:InpParam:Klijent := \"001\", o:InpParam:Godina := \"2025\", o:InpParam:DokId := \"001200000003\", o:Create()",
     "Anchor InpParam Mnu IcoAdd IcoUpd IcoDel IcoEml IcoSav IcoScn IcoPrn Qry Ds Brw Bar Pan",
     "Init();OnFormLoad();Odaberi();Key(65);Upd();Eml();Sav();Prn1();Prn2();Add();Scn();Del()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("BLOB", nullptr, kClasses)
