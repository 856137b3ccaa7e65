-- zpvdb: trigger korisnik_grupa_sifra on root.korisnik_grupa
drop trigger if exists korisnik_grupa_sifra on root.korisnik_grupa;
create trigger korisnik_grupa_sifra before insert on root.korisnik_grupa for each row execute function funkcije.sifra_dodeli('3', '');
