-- zpvdb: trigger kli_brojevi on root.klijenti
-- The firm's tax number keeps its table check (960_kontrolni_brojevi.sql); its registration
-- number is judged here, when it is new or changed.
drop trigger if exists kli_brojevi on root.klijenti;
create trigger kli_brojevi before insert or update of mb on root.klijenti for each row execute function funkcije.stranka_brojevi('mb');
