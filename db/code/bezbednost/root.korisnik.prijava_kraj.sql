-- zpvdb: trigger prijava_kraj on root.korisnik
drop trigger if exists prijava_kraj on root.korisnik;
create trigger prijava_kraj after delete or update of status on root.korisnik for each row execute function zastita.korisnik_prijava_kraj();
