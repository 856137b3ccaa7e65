// Every class MAIL hands to stored scripts, made by name as SENDMAIL opens the mail dialog,
// answers its members (its controls included) and methods.
#include "gui/testsupport/classwalker.h"

namespace {

const zpv::test::WalkedClass kClasses[] = {
    {"TMail",
     "o := TMail():New(SysApp:DeskTop, f, , , , .F.), o:Primalac := \"kupac@primer.rs\", o:Naslov := \"Faktura\", o:Create()",
     "Fajl= Primalac= Naslov= Poruka= TSender LblFrom EdtFrom LblTo EdtTo LblSubject EdtSubject LblAttach EdtAttach BtnAttach Info BtnSend EdtMessage",
     "Init();OnFormLoad();Extract(o:EdtFrom);Open();Send()"},
};

} // namespace

ZPV_CLASS_WALK_MAIN("MAIL", nullptr, kClasses)
