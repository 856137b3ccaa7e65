-- zpvdb: trigger partneri_brojevi on root.partneri
drop trigger if exists partneri_brojevi on root.partneri;
create trigger partneri_brojevi before insert or update of pib, mb on root.partneri for each row execute function funkcije.stranka_brojevi('pib', 'mb');
