-- zpvdb: trigger artikli_msk_sifra on root.artikli_msk
drop trigger if exists artikli_msk_sifra on root.artikli_msk;
create trigger artikli_msk_sifra before insert on root.artikli_msk for each row execute function funkcije.sifra_dodeli('6', '');
