-- zpvdb: trigger trans_linije_sifra on root.trans_linije
drop trigger if exists trans_linije_sifra on root.trans_linije;
create trigger trans_linije_sifra before insert on root.trans_linije for each row execute function funkcije.sifra_dodeli('3', '', 'klijent');
