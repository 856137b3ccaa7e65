-- zpvdb: trigger prava_sesija on root.meniji
drop trigger if exists prava_sesija on root.meniji;
create trigger prava_sesija after insert or delete or update on root.meniji for each statement execute function prijava.prava_obnovi();
