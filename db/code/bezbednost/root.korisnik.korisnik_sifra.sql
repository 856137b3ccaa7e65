-- zpvdb: trigger korisnik_sifra on root.korisnik
drop trigger if exists korisnik_sifra on root.korisnik;
create trigger korisnik_sifra before insert on root.korisnik for each row execute function funkcije.sifra_dodeli('2', '');
