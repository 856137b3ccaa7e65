-- zpvdb: trigger prava_sesija on root.oj
drop trigger if exists prava_sesija on root.oj;
create trigger prava_sesija after insert or delete or update on root.oj for each statement execute function prijava.prava_obnovi();
