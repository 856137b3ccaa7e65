-- zpvdb: trigger prava_sesija on root.korisnik_grupa_oj
drop trigger if exists prava_sesija on root.korisnik_grupa_oj;
create trigger prava_sesija after insert or delete or update on root.korisnik_grupa_oj for each statement execute function prijava.prava_obnovi();
