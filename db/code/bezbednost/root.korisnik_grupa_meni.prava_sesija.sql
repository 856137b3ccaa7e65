-- zpvdb: trigger prava_sesija on root.korisnik_grupa_meni
drop trigger if exists prava_sesija on root.korisnik_grupa_meni;
create trigger prava_sesija after insert or delete or update on root.korisnik_grupa_meni for each statement execute function prijava.prava_obnovi();
