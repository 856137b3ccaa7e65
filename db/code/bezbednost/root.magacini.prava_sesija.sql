-- zpvdb: trigger prava_sesija on root.magacini
drop trigger if exists prava_sesija on root.magacini;
create trigger prava_sesija after insert or delete or update on root.magacini for each statement execute function prijava.prava_obnovi();
