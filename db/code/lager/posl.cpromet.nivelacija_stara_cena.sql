-- zpvdb: trigger nivelacija_stara_cena on @SHEMA.cpromet
drop trigger if exists nivelacija_stara_cena on @SHEMA.cpromet;
create trigger nivelacija_stara_cena before insert or update of objekat, sifra, trzisna, planska on @SHEMA.cpromet for each row when (new.tip = 'N' and not zastita.kao_vlasnik()) execute function funkcije.nivelacija_stara_cena();
