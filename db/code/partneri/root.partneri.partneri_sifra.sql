-- zpvdb: trigger partneri_sifra on root.partneri
drop trigger if exists partneri_sifra on root.partneri;
create trigger partneri_sifra before insert on root.partneri for each row execute function funkcije.partneri_nova_sifra();
